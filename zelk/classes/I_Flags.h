#pragma once

#include "zelk/classes/I_Enum.h"

namespace zelk {
namespace internal {

inline bool is_flags_value(Any const& value)
{
    return is_enum_value_with(value, CastBit::I_Flags);
}

} // namespace internal

/// A value of an enum class whose values combine as bits.
class WSHARED_API I_Flags : public I_Enum {
    ZELK_HANDLE(I_Flags, .bit = CastBit::I_Flags, .test = internal::is_flags_value)

    static inline constinit meta_method<I_Flags> const $fromValue{"fromValue"};

    /// The constant with that number, or a new value without a name. Throws when the class's method is missing or
    /// fails.
    static I_Flags fromValue(int64_t value, Class<I_Flags> const& type);

    // Every failure of a lookup gives None. A name may be several, joined by "|"; a number must be that of a constant.
    static Option<I_Flags> tryFromName(String const& name, Class<I_Flags> const& type);
    static Option<I_Flags> tryFromValue(int64_t value, Class<I_Flags> const& type);
};

} // namespace zelk
