#pragma once

#include "kernel/sqlite/Commands.h"
#include "kernel/sqlite/Field.h"

// What the columns of a result are, and where they come from. The database is locked and up to date.

namespace kernel::sqlite {

class Table;

/// The field for a column, counted from 0: that of the table which it shows or, for an expression, one that suits
/// its values.
FieldInfo DescribeColumn(Schema& schema, ResultSet const& result, size_t column);

struct RowSource {
    Table* table;
    size_t keyColumn;
};

/// The table and the column that has its rowid, when each row of the result is for certain one record of that table.
std::optional<RowSource> FindRowSource(Schema& schema, ResultSet const& result);

} // namespace kernel::sqlite
