#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Storage/I_Location.h"
#include "kernel/sqlite/TableShape.h"

namespace kernel::sqlite {

struct DumpFile {
    xeb::I_Location const* location;
    /// A `DumpType`.
    uint8_t type;
    /// Null or empty for UTF-8.
    char const* encoding;
};

struct DumpLayout {
    bool isLaidOut;
    xeb::OS_Type lineEnds;
};

/// Dumps `table` or, without one, all that is permanent in the database. Records keep their rowids.
void WriteDump(Connection& source, TableShape const* table, xeb::EDumpData data, DumpFile const& file,
               DumpLayout const& layout);

/// Makes the database `path` from a dump. When that fails, there is no such file afterwards.
void LoadDatabase(DumpFile const& file, std::string const& path);
/// Adds the records of a table's dump to `table`: all, or none.
void LoadRecords(DumpFile const& file, Connection& target, TableShape const& table);

/// Makes the database of `target` one with the structure of `source` and no records.
void CopyStructure(Connection& source, Connection& target);

} // namespace kernel::sqlite
