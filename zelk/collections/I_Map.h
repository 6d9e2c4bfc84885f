#pragma once

#include "zelk/collections/I_Iterable.h"

#include <utility>

namespace zelk {

class I_Sequence_Generic;

namespace internal {

/// The `fits` of every map: its keys and its values conform to the two types.
WSHARED_API bool pairs_fit(Any const& map, type_arguments arguments);

/// The same for one that can be changed, whose value type must be that very type, or `Untyped`.
WSHARED_API bool pairs_fit_exactly(Any const& map, type_arguments arguments);

} // namespace internal

/// Values by key, and an iterable of the tuples of a key and its value. A class that implements it defines "contains",
/// "get", "keys", "keysType" and "valuesType".
class WSHARED_API I_Map_Generic : public virtual I_Iterable_Generic {
    ZELK_GENERIC_HANDLE(I_Map_Generic, .kinds = {ObjectType::HASH_MAP}, .bit = CastBit::I_Map,
                        .fits = internal::pairs_fit, .type_casts = true)

    static inline constinit meta_method<Any> const $get{"get"};
    static inline constinit meta_property<Boolean> const $$__isEmpty__{"__isEmpty__"};
    static inline constinit meta_property<Integer> const $$__length__{"__length__"};
    static inline constinit meta_property<I_Sequence_Generic> const $$keys{"keys"};
    static inline constinit meta_property<Type> const $$keysType{"keysType"};
    static inline constinit meta_property<I_Sequence_Generic> const $$values{"values"};
    static inline constinit meta_property<Type> const $$valuesType{"valuesType"};

    /// These two throw the Error of a property that fails.
    Type keysType() const;
    Type valuesType() const;

    /// The value under `key`, or `fallback`.
    Result<Any> get(Any const& key, Any const& fallback = {}) const;
    Result<Boolean> contains(Any const& key) const;

    Result<Boolean> isEmpty() const;
    Result<Integer> length() const;
    /// These two take a failure for an empty map.
    bool empty() const;
    uint64_t size() const;

    /// Snapshots, both in one order.
    Result<I_Sequence<Any>> keys() const;
    Result<I_Sequence<Any>> values() const;

    /// For code that fills a hash map that it has just made: nothing is checked.
    void setUnsafe(Any const& key, Any value) const;

protected:
    /// A new hash map.
    static Any createInstance(Type const& keysType, Type const& valuesType);

    template <class K, class V>
    static Any mapOf(std::initializer_list<std::pair<K, V>> pairs)
    {
        Any map = createInstance(K::getType(), V::getType());
        for (auto const& [key, value] : pairs)
            internal::borrow<I_Map_Generic>(map)->setUnsafe(key, value);
        return map;
    }

    /// The Error for an implementation of "get" to answer when it has found a value of the wrong type.
    static Error errorInvalidValue(I_Map_Generic const& map, Any const& value);
};

template <class K, class V>
class I_Map : public virtual I_Map_Generic {
    ZELK_TYPED_HANDLE(I_Map, I_Map_Generic, K, V)

    /// A new hash map.
    I_Map(std::initializer_list<std::pair<K, V>> pairs) : Any(mapOf(pairs)) {}
    I_Map(K const& key, V const& value) : Any(mapOf<K, V>({{key, value}})) {}

    /// The value under `key`; an absent key answers the Error of a value that is no `V`.
    Result<V> operator[](K const& key) const { return internal::result_cast<V>(get(key)); }
};

} // namespace zelk
