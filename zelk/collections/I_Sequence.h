#pragma once

#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// Elements in order, reached by index. A negative index counts from the end.
class WSHARED_API I_Sequence_Generic : public virtual I_Iterable_Generic {
    ZELK_HANDLE(I_Sequence_Generic,
                .kinds = {ObjectType::BYTE_ARRAY, ObjectType::LIST, ObjectType::STRING, ObjectType::TUPLE},
                .bit = CastBit::I_Sequence, .fits = internal::elements_fit)

    static inline constinit meta_method<Any> const $at{"at"};
    static inline constinit meta_property<Integer> const $$__length__{"__length__"};

    /// The element, or an Error for an index out of range.
    Result<Any> at(int64_t index) const;
    Result<Integer> length() const;
};

template <class T>
class I_Sequence : public virtual I_Iterable<T>, public virtual I_Sequence_Generic {
    ZELK_TYPED_HANDLE(I_Sequence, I_Sequence_Generic, T)

    Result<T> at(int64_t index) const { return internal::result_cast<T>(I_Sequence_Generic::at(index)); }
};

} // namespace zelk
