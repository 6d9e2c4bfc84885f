#pragma once

#include "zelk/values/String.h"

namespace zelk {

/// A constant of an enum class whose values are texts.
class WSHARED_API I_StringEnum : public String {
    ZELK_HANDLE(I_StringEnum, .bit = CastBit::I_StringEnum)
};

} // namespace zelk
