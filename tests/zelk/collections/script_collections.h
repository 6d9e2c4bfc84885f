#pragma once

#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/List.h"

#include <vector>

// Instances of classes made at run time that define only the abstract members of a collection interface.

namespace zelk::test {

/// An iterable of Integers whose iterators answer `steps`, Errors included, and then `StopIteration`.
I_Iterable_Generic scripted_iterable(std::vector<Any> steps);

// These keep their elements in the container given.

I_MutableSequence_Generic scripted_sequence(List<Integer> const& storage);
I_MutableMap_Generic scripted_map(HashMap<String, Integer> const& storage);
I_MutableSet_Generic scripted_set(HashSet<Integer> const& storage);

/// A value as text: an Error as its message, a list or a tuple as its items in brackets.
std::string shown(Any const& value);

} // namespace zelk::test
