#pragma once

#include "kernel/sqlite/Connection.h"
#include "kernel/sqlite/TableDefinition.h"

namespace kernel::sqlite {

/// The names of the kernel's own tables, columns and indexes start like this, and the interfaces do not show them.
inline constexpr std::string_view kHiddenPrefix = "__w_";
/// SQLite has no table without a column, so a table without fields has this one.
inline constexpr char kPlaceholderColumn[] = "__w_placeholder";
/// Where SQLite keeps the counters of AUTOINCREMENT.
inline constexpr char kCounterTable[] = "sqlite_sequence";

bool IsHiddenName(std::string_view name);
inline std::string SchemaName(bool temporary)
{
    return temporary ? "temp" : "main";
}

struct IndexShape {
    /// Whether it orders the records by `column` and nothing else.
    bool IsOn(std::string_view column) const;
    bool Mentions(std::string_view column) const;

    std::string name;
    /// Empty for the index of a PRIMARY KEY or UNIQUE constraint.
    std::string sql;
    /// An expression has an empty name.
    std::vector<std::string> columns;
    bool isUnique = false;
    bool isPartial = false;
};

/// What SQLite holds of one ordinary table.
struct TableShape {
    /// The name, quoted and with its schema.
    std::string QualifiedName() const;
    /// The columns that hold values, as opposed to computing them.
    std::vector<std::string> StoredColumns() const;
    /// A name by which SQL reaches the rowid. Throws `xFeatureError` when there is none.
    std::string RowId() const;

    bool isTemporary = false;
    std::string name;
    /// The command that made it.
    std::string sql;
    /// The commands of the table and its indexes: while this is the same, so is everything else.
    std::string fingerprint;
    TableDefinition definition;
    std::vector<IndexShape> indexes;
    /// The column that is the rowid; empty when none is.
    std::string serialColumn;
};

/// The last number that a table with AUTOINCREMENT has given; null when it has given none, or is another table.
Datum CounterOf(Connection& connection, TableShape const& table);
void SetCounter(Connection& connection, TableShape const& table, Cell const& counter);

/// Whether a table, index, view or trigger has this name.
bool IsInSchema(Connection& connection, std::string_view name, bool temporary);

using TableShapes = std::vector<std::shared_ptr<TableShape const>>;

/// The ordinary tables of a connection, the hidden ones too, oldest first. One of `known` that has not changed is
/// taken over as it is.
TableShapes ReadTableShapes(Connection& connection, TableShapes const& known = {});
/// Null when there is no such table.
std::shared_ptr<TableShape const> FindShape(TableShapes const& shapes, std::string_view name, bool temporary);

} // namespace kernel::sqlite
