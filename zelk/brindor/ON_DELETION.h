#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Set of constants that specify behaviour of deletion of records.
class WSHARED_API ON_DELETION : public enum_handle<ON_DELETION> {
    ZELK_ENUM(ON_DELETION, NoAction = 3, SetNull = 1, Cascade = 2, Restrict = 3, Default = 4, NoCascade = 1)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::ON_DELETION, xeb::EOnDeletion, Default, kDefault);
