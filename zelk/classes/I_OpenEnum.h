#pragma once

#include "zelk/classes/I_Enum.h"

namespace zelk {
namespace internal {

inline bool is_open_enum_value(Any const& value)
{
    return is_enum_value_with(value, CastBit::I_OpenEnum);
}

} // namespace internal

/// A value of an enum class that also takes numbers without a name.
class WSHARED_API I_OpenEnum : public I_Enum {
    ZELK_HANDLE(I_OpenEnum, .bit = CastBit::I_OpenEnum, .test = internal::is_open_enum_value)

    static inline constinit meta_method<I_OpenEnum> const $fromValue{"fromValue"};

    /// The constant with that number, or a new value without a name. Throws when the class's method is missing or
    /// fails.
    static I_OpenEnum fromValue(int64_t value, Class<I_OpenEnum> const& type);

    // Every failure of a lookup gives None.
    static Option<I_OpenEnum> tryFromName(String const& name, Class<I_OpenEnum> const& type);
    static Option<I_OpenEnum> tryFromValue(int64_t value, Class<I_OpenEnum> const& type);
};

} // namespace zelk
