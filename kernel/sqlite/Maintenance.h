#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "XEB/publ/Storage/I_OStream.h"
#include "kernel/sqlite/TableShape.h"

namespace kernel::sqlite {

/// One sentence for each thing that is wrong.
using Problems = std::vector<std::string>;

/// Checks the pages, indexes, constraints and links of `table` or, without one, of the database.
Problems FindProblems(Connection& connection, TableShape const* table);
std::string DescribeOrphan(std::string_view table, int64_t rowId, std::string_view parent);

/// Writes the problems (from `kLow` on) and the verdict (from `kNormal` on), and tells whether there are none.
/// The database must not be locked: a stream on a file takes the engine lock, which comes before the database's.
bool Report(Problems const& problems, xeb::I_OStream* report, xeb::EVerboseLevel level);
/// Throws `xVolumeError` with the first problem, if there is one.
void RequireSound(Problems const& problems);

/// The bytes of the pages of a table and its indexes.
uint64_t SizeOf(Connection& connection, TableShape const& table);

/// Writes the database anew without unused room and with every rowid as it is. `file` is its path, or empty for a
/// database in memory. A `pageSize` other than 0 becomes that of the file.
void Vacuum(Connection& connection, std::string const& file, uint32_t pageSize = 0);

} // namespace kernel::sqlite
