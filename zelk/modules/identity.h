#pragma once

#include "zelk/core/Any.h"

// Hashing and sameness.

namespace zelk {

/// Values that are the same hash alike. A getter "__hash__" that fails gives 0.
WSHARED_API uint64_t hash_of(I_Immutable const& value);

/// Whether the two stand for one object, or for values that cannot be told apart. An instance's "__isSame__" is
/// asked, and else that of the other side, with the arguments swapped. Two boxes answer as the box does: the same
/// pointer, or an equal value, of one native type; a box of an exception handle is not even the same as itself.
WSHARED_API bool is_same(Any const& a, Any const& b);

/// `is_same` of the values as they are: computed values and weak references are not looked through, and no
/// "__isSame__" is asked.
WSHARED_API bool raw_is_same(Any const& a, Any const& b);

/// The address of the object that the value stands for, or 0 for none and for a reference whose target is gone. It
/// is unique only while the object lives.
WSHARED_API int64_t object_id(Any const& value);

namespace internal {

WSHARED_API uint64_t hash_of_value(Any const& value);

/// A cheap test that is true only when the two are certainly equal, for skipping a store that changes nothing.
WSHARED_API bool fast_equal(Any const& a, Any const& b);

/// `fast_equal` without asking an instance's "__isSame__", so that it may run under a lock.
WSHARED_API bool fast_equal_builtin(Any const& a, Any const& b);

} // namespace internal
} // namespace zelk
