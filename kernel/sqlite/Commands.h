#pragma once

#include "kernel/sqlite/Matrix.h"
#include "kernel/sqlite/Schema.h"
#include "kernel/sqlite/SqlText.h"

#include <optional>

// Runs the SQL of a user. The database is locked.

namespace kernel::sqlite {

/// The rows that a command gave.
struct ResultSet {
    std::string command;
    std::vector<Query::Origin> columns;
    Matrix records;
};

/// What running commands did.
struct Outcome {
    int64_t changedRecords = 0;
    bool changedSchema = false;
    /// Of the last command, if that has columns and they were wanted.
    std::optional<ResultSet> result;
};

enum class Rows { kIgnored, kWelcome, kRequired };

/// The values for each time that a command is to run.
struct BoundRows {
    size_t rowCount = 1;
    /// Binds every parameter of the query.
    std::function<void(Query&, size_t row)> bind;
};

/// Runs one command for all rows of values together, or for none.
Outcome RunCommand(Schema& schema, std::string_view command, CommandKind kind, BoundRows const& bindings, Rows rows);

/// Runs the commands of `script`, which take `values` in their order. They take effect together or not at all, up to
/// the first that steers transactions or the connection itself.
Outcome RunScript(Schema& schema, std::string_view script, std::span<Datum const> values, Rows rows);

/// Throws `xDynamicSQLError` unless the counts are equal.
void RequireValueCount(size_t parameters, size_t values);

} // namespace kernel::sqlite
