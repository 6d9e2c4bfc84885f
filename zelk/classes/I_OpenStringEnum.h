#pragma once

#include "zelk/classes/I_StringEnum.h"

namespace zelk {

/// A value of a string enum class that also takes other texts.
class WSHARED_API I_OpenStringEnum : public I_StringEnum {
    ZELK_HANDLE(I_OpenStringEnum, .bit = CastBit::I_OpenStringEnum)

    static inline constinit meta_method<I_OpenStringEnum> const $fromString{"fromString"};

    /// The constant with that text, or a new value. Throws when the class's method is missing or fails.
    static I_OpenStringEnum fromString(String const& text, Class<I_OpenStringEnum> const& type);
};

} // namespace zelk
