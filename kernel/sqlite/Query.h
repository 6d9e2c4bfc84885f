#pragma once

#include "kernel/sqlite/Cell.h"

#include <memory>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace kernel::sqlite {

/// One use of a prepared command. When it ends, the command is reset and unbound, ready for the next.
class Query {
public:
    explicit Query(std::shared_ptr<sqlite3_stmt> statement) : m_statement(std::move(statement)) {}
    Query(Query&&) = default;
    ~Query();

    size_t get_ParameterCount() const;
    /// Binds the parameter at `index`, counted from 0. The bytes must stay until the command has run.
    void Bind(size_t index, Cell const& cell);
    /// Binds the first parameters to copies of `cells`.
    void BindCopies(std::span<Cell const> cells);

    /// Moves to the next row and tells whether there is one. After the last, the command can be run anew.
    bool Step();
    /// How many records a command on records added, changed or deleted, right after it has run to its end.
    int64_t get_ChangedRecords() const;
    /// Runs the command to its end and gives that count.
    int64_t Run();

    /// Columns count from 0. A cell is valid until the next step.
    size_t get_ColumnCount() const;
    Cell operator[](size_t column) const;
    /// Empty for null.
    std::string Text(size_t column) const { return std::string((*this)[column].bytes); }
    int64_t Integer(size_t column) const { return (*this)[column].integer; }

    /// What SQLite knows of a column. All but the name is empty for an expression.
    struct Origin {
        std::string name, declaredType, schema, table, column;
    };
    Origin OriginOf(size_t column) const;

private:
    void Bind(size_t index, Cell const& cell, bool copy);

    std::shared_ptr<sqlite3_stmt> m_statement;
};

/// Throws the exception that suits one of SQLite's result codes, with the connection's message.
[[noreturn]] void ThrowSqliteError(sqlite3* connection, int code);

} // namespace kernel::sqlite
