#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// This enum is used in the Database.createTable() method.
class WSHARED_API TABLE_KIND : public enum_handle<TABLE_KIND> {
    ZELK_ENUM(TABLE_KIND, Permanent, Temporary, System, ResultTable)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::TABLE_KIND, xeb::ETableKind, ResultTable, kTblResultTable);
