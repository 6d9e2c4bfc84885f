#pragma once

#include "zelk/collections/I_Map.h"

namespace zelk {

/// A map that can be changed. A class that implements it defines "clear", "remove" and "set".
///
/// A hash map tests the types of a key and a value before it tests whether it is frozen.
class WSHARED_API I_MutableMap_Generic : public virtual I_Map_Generic {
    ZELK_GENERIC_HANDLE(I_MutableMap_Generic, .kinds = {ObjectType::HASH_MAP}, .bit = CastBit::I_MutableMap,
                        .fits = internal::pairs_fit_exactly, .type_casts = true)

    static inline constinit meta_method<None> const $clear{"clear"};
    static inline constinit meta_method<None> const $extend{"extend"};
    static inline constinit meta_method<Any> const $remove{"remove"};
    static inline constinit meta_method<None> const $set{"set"};

    Result<None> set(Any const& key, Any const& value) const;
    /// A hash map takes all of the pairs or none.
    Result<None> extend(I_Map_Generic const& other) const;
    /// The value removed. A hash map answers None for a missing key, and also when it is frozen.
    Result<Any> remove(Any const& key) const;
    Result<None> clear() const;

protected:
    /// `set` for a value that is known to be of the map's type. The key is still tested: a typed handle may hold a map
    /// with narrower keys.
    Result<None> setChecked(Any const& key, Any const& value) const;
};

template <class K, class V>
class I_MutableMap : public virtual I_Map<K, V>, public virtual I_MutableMap_Generic {
    ZELK_TYPED_HANDLE(I_MutableMap, I_MutableMap_Generic, K, V)

    /// A new hash map.
    I_MutableMap(std::initializer_list<std::pair<K, V>> pairs) : Any(mapOf(pairs)) {}
    I_MutableMap(K const& key, V const& value) : Any(mapOf<K, V>({{key, value}})) {}

    Result<None> set(K const& key, V const& value) const { return setChecked(key, value); }
    Result<Option<V>> remove(K const& key) const
    {
        return internal::result_cast<Option<V>>(I_MutableMap_Generic::remove(key));
    }
};

} // namespace zelk
