#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/I_MutableMap.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace zelk {

namespace internal {

/// The `fits` of a hash map: its key and value types are those very types, not narrower ones.
WSHARED_API bool pairs_fit_equally(Any const& map, type_arguments arguments);

} // namespace internal

/// A map with immutable keys, in the order of their insertion. Every member works on the map's object directly, and
/// tells the watchers of a change after the map is unlocked; a frozen map refuses a change with `Error::frozen()`,
/// unless the change changes nothing.
class WSHARED_API HashMap_Generic : public virtual I_Cloneable, public virtual I_MutableMap_Generic {
    ZELK_GENERIC_HANDLE(HashMap_Generic, .kinds = {ObjectType::HASH_MAP}, .fits = internal::pairs_fit_equally)

    static inline constinit meta_method<None> const $swap{"swap"};

    /// Stores `value` under `key`. A key or a value that is not of the map's type is refused, before the frozen test.
    Result<None> set(I_Immutable const& key, Any const& value) const;

    /// A new map of the same types and pairs, which shares the keys and the values.
    HashMap_Generic clone() const;
    /// The same with copies of the values; the Error of a value that cannot be copied.
    Result<HashMap_Generic> deepClone() const;

    /// Exchanges the pairs with a map of the same types; each keeps its types. Both maps are locked at once, in address
    /// order, so two threads may swap one pair in opposite directions.
    Result<None> swap(HashMap_Generic const& other) const;

protected:
    static Any create(Type const& keysType, Type const& valuesType);

    // For callers that know the keys and values to be of the map's types.

    /// The pairs in the order of `keys`, with external values loaded.
    std::vector<std::pair<I_Immutable, Any>> copyPairs() const;
    /// Adds the pairs of `other`, where they win; an iterable's first pair of a key wins among its own. The map takes
    /// all or none, and an Error from reading `other` leaves it unchanged.
    Result<None> extendChecked(I_Map_Generic const& other) const;
    Result<None> swapChecked(HashMap_Generic const& other) const;
    /// A new map of other types with the same pairs.
    HashMap_Generic toHashMapChecked(Type const& keysType, Type const& valuesType) const;
    /// Replaces the pairs of a map that nobody else sees yet: no lock, no frozen test, no message.
    void replaceUnsafe(std::initializer_list<std::pair<I_Immutable const, Any>> pairs) const;
};

template <class K, class V>
class HashMap : public virtual I_MutableMap<K, V>, public HashMap_Generic {
    ZELK_TYPED_HANDLE(HashMap, HashMap_Generic, K, V)

    HashMap() : Any(create(K::getType(), V::getType())) {}

    using I_MutableMap<K, V>::set;
};

} // namespace zelk
