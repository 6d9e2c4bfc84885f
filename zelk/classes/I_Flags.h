#pragma once

#include "zelk/values/Integer.h"

namespace zelk {

/// A value of an enum class whose values combine as bits.
class WSHARED_API I_Flags : public Integer {
    ZELK_HANDLE(I_Flags, .bit = CastBit::I_Flags)
};

} // namespace zelk
