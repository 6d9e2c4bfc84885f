#pragma once

#include "XEB/publ/Sql/CursorEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Specifies cursor lock type.
class WSHARED_API LOCK_TYPE : public enum_handle<LOCK_TYPE> {
    ZELK_ENUM(LOCK_TYPE, NoLocks = 1, ReadOnly, ReadWrite)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::LOCK_TYPE, xeb::wsql::ELockType, ReadWrite, kReadWrite);
