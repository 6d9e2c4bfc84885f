#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

/// The `fits` of every collection with one type argument: its elements conform to that type.
WSHARED_API bool elements_fit(Any const& collection, type_arguments arguments);

} // namespace internal

/// Something whose elements can be visited one after another.
class WSHARED_API I_Iterable_Generic : public virtual Any {
    ZELK_HANDLE(I_Iterable_Generic,
                .kinds = {ObjectType::BYTE_ARRAY, ObjectType::HASH_MAP, ObjectType::HASH_SET, ObjectType::LIST,
                          ObjectType::STRING, ObjectType::TUPLE},
                .bit = CastBit::I_Iterable, .fits = internal::elements_fit)

    static inline constinit meta_property<Type> const $$elementsType{"elementsType"};

    /// `Any` for a collection that does not say.
    Type elementsType() const;
};

template <class T>
class I_Iterable : public virtual I_Iterable_Generic {
    ZELK_TYPED_HANDLE(I_Iterable, I_Iterable_Generic, T)
};

} // namespace zelk
