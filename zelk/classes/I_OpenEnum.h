#pragma once

#include "zelk/values/Integer.h"

namespace zelk {

/// A value of an enum class that also takes numbers without a name.
class WSHARED_API I_OpenEnum : public Integer {
    ZELK_HANDLE(I_OpenEnum, .bit = CastBit::I_OpenEnum)
};

} // namespace zelk
