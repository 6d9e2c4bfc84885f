#pragma once

#include "zelk/values/String.h"

namespace zelk {

/// A value of a string enum class that also takes other texts.
class WSHARED_API I_OpenStringEnum : public String {
    ZELK_HANDLE(I_OpenStringEnum, .bit = CastBit::I_OpenStringEnum)
};

} // namespace zelk
