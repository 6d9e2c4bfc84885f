#pragma once

#include "zelk/collections/I_Iterable.h"

namespace zelk {
namespace internal {

/// The `fits` of every map: its keys and its values conform to the two types.
WSHARED_API bool pairs_fit(Any const& map, type_arguments arguments);

} // namespace internal

/// Values by key.
class WSHARED_API I_Map_Generic : public virtual I_Iterable_Generic {
    ZELK_HANDLE(I_Map_Generic, .kinds = {ObjectType::HASH_MAP}, .bit = CastBit::I_Map, .fits = internal::pairs_fit)

    static inline constinit meta_method<Any> const $get{"get"};
    static inline constinit meta_property<Type> const $$keysType{"keysType"};
    static inline constinit meta_property<Type> const $$valuesType{"valuesType"};

    Type keysType() const;
    Type valuesType() const;

    /// The value under `key`, or `fallback`.
    Result<Any> get(Any const& key, Any const& fallback = {}) const;

    /// For code that fills a hash map that it has just made: nothing is checked.
    void setUnsafe(Any const& key, Any value) const;
};

template <class K, class V>
class I_Map : public virtual I_Map_Generic {
    ZELK_TYPED_HANDLE(I_Map, I_Map_Generic, K, V)
};

} // namespace zelk
