#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Specify if we need dump structure only, structure and records or records only.
class WSHARED_API DUMP_DATA : public enum_handle<DUMP_DATA> {
    ZELK_ENUM(DUMP_DATA, StructureOnly = 1, StructureAndRecords, RecordsOnly)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::DUMP_DATA, xeb::EDumpData, RecordsOnly, kRecordsOnly);
