#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {
namespace internal {

/// The number in an integer object; 0 for an empty handle. Throws `bad_option_access` for any other value.
WSHARED_API int64_t integer_value_of(Any const& integer);

} // namespace internal

/// A whole number of 64 bits.
class WSHARED_API Integer : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Integer, .kinds = {ObjectType::INTEGER}, .bit = CastBit::Integer)

    Integer() : Any(0) {}
    template <internal::native_integer T>
    Integer(T value) : Any(value)
    {}

    /// An unsigned value above `INT64_MAX` reads as a negative one.
    int64_t value() const { return internal::integer_value_of(*this); }
    explicit operator bool() const { return value() != 0; }

    /// In decimal.
    String toString() const;
};

} // namespace zelk
