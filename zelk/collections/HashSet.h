#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/I_MutableSet.h"

#include <vector>

namespace zelk {

namespace internal {

/// The `fits` of a hash set: its element type is that very type, not a narrower one.
WSHARED_API bool elements_fit_equally(Any const& set, type_arguments arguments);

} // namespace internal

/// A set of immutable elements, in the order of their insertion. Every member works on the set's object directly, and
/// tells the watchers of a change after the set is unlocked; a frozen set refuses a change with `Error::frozen()`.
class WSHARED_API HashSet_Generic : public virtual I_Cloneable, public virtual I_MutableSet_Generic {
    ZELK_GENERIC_HANDLE(HashSet_Generic, .kinds = {ObjectType::HASH_SET}, .fits = internal::elements_fit_equally)

    static inline constinit meta_method<None> const $swap{"swap"};

    /// A new set of the same element type and items, which it shares.
    HashSet_Generic clone() const;
    /// The same with copies of the items; the Error of an item that cannot be copied.
    Result<HashSet_Generic> deepClone() const;

    /// Exchanges the items with a set of the same element type. Both sets are locked at once, in address order, so two
    /// threads may swap one pair in opposite directions.
    Result<None> swap(HashSet_Generic const& other) const;

protected:
    static Any create(Type const& elementsType);

    // For callers that know the items to be of the set's type.

    /// The items in the order of iteration.
    std::vector<I_Immutable> copyItems() const;
    /// Whether the item was added; an Error never is.
    Result<Boolean> insertChecked(I_Immutable const& item) const;
    Result<None> swapChecked(HashSet_Generic const& other) const;
};

template <class T>
class HashSet : public virtual I_MutableSet<T>, public HashSet_Generic {
    ZELK_TYPED_HANDLE(HashSet, HashSet_Generic, T)

    HashSet() : Any(create(T::getType())) {}

    Result<Boolean> insert(T const& item) const { return insertChecked(item); }
};

} // namespace zelk
