#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Set of constants that specify behaviour of update of records.
class WSHARED_API ON_UPDATE : public enum_handle<ON_UPDATE> {
    ZELK_ENUM(ON_UPDATE, NoAction = 3, SetNull = 1, Cascade = 2, Restrict = 3, Default = 4)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::ON_UPDATE, xeb::EOnUpdate, Default, kDefault);
