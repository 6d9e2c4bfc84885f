#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

/// Decides about the kinds whose objects are not all alike in this.
WSHARED_API bool is_immutable_object(Any const& value);

} // namespace internal

/// A value that never changes, and so can be the key of a map. A tuple is one if all its items are; a map or a set if
/// it is frozen and typed with immutable values; a list never.
class WSHARED_API I_Immutable : public virtual Any {
    ZELK_HANDLE(I_Immutable,
                .kinds = {ObjectType::BOOLEAN, ObjectType::BYTE_ARRAY, ObjectType::CLASS, ObjectType::FLOAT,
                          ObjectType::INTEGER, ObjectType::STRING, ObjectType::UNDEFINED},
                .bit = CastBit::I_Immutable, .test = internal::is_immutable_object, .prototype = false)

    /// Optional: gives the hash of an instance.
    static inline constinit meta_property<Integer> const $$__hash__{"__hash__"};

    template <internal::native_value T>
    I_Immutable(T const& value) : Any(value)
    {}

    /// A String of `length` code units.
    template <class Char>
        requires internal::native_text<Char const*>
    I_Immutable(Char const* text, int64_t length) : Any(text, length)
    {}
};

} // namespace zelk
