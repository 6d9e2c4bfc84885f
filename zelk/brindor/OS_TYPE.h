#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The system whose line ends a dump is written with.
class WSHARED_API OS_TYPE : public enum_handle<OS_TYPE> {
    ZELK_ENUM(OS_TYPE, Default, Mac, Windows, Unix)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::OS_TYPE, xeb::OS_Type, Unix, kUnix);
