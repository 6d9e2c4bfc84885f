#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Specifies 2 constant to be used with get_Value() that return non-const I_Value object.
class WSHARED_API VALUE_ACCESS : public enum_handle<VALUE_ACCESS> {
    ZELK_ENUM(VALUE_ACCESS, Undefined, ForAdd, ForUpdate)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::VALUE_ACCESS, xeb::EValueAccess, ForUpdate, kForUpdate);
