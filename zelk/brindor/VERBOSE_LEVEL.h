#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Constants to be used with LogFiles and diagnose.
class WSHARED_API VERBOSE_LEVEL : public enum_handle<VERBOSE_LEVEL> {
    ZELK_ENUM(VERBOSE_LEVEL, None, Low, Normal, High, VeryHigh)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::VERBOSE_LEVEL, xeb::EVerboseLevel, VeryHigh, kVeryHigh);
