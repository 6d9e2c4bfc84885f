/*
 * Takes a prepared SQLite command through one use: bind the parameters, step through the rows,
 * read the cells, reset. Bind and Step pass a failing result code to ThrowSqliteError, which picks
 * the exception type from it. Parameters are bound before the first Step, and cells are read only
 * while the last Step gave true, since their bytes belong to SQLite's current row.
 */
#include "kernel/sqlite/Query.h"

#include "kernel/sqlite/Errors.h"

#include <sqlite3.h>

#include <new>

namespace kernel::sqlite {

Query::~Query()
{
    // A moved-from Query holds no statement and has nothing to reset. The bindings are cleared
    // too, because sqlite3_reset keeps them and some may point at bytes that the caller frees
    // next.
    if (m_statement) {
        sqlite3_reset(m_statement.get());
        sqlite3_clear_bindings(m_statement.get());
    }
}

size_t Query::get_ParameterCount() const
{
    return static_cast<size_t>(sqlite3_bind_parameter_count(m_statement.get()));
}

void Query::Bind(size_t index, Cell const& cell)
{
    Bind(index, cell, false);
}

void Query::BindCopies(std::span<Cell const> cells)
{
    for (size_t index = 0; index < cells.size(); ++index)
        Bind(index, cells[index], true);
}

void Query::Bind(size_t index, Cell const& cell, bool copy)
{
    sqlite3_stmt* const statement = m_statement.get();
    // SQLite numbers parameters from 1, so index 0 becomes 1.
    int const number = static_cast<int>(index) + 1;
    // SQLite takes a null pointer for NULL, whatever the length.
    char const* const bytes = cell.bytes.empty() ? "" : cell.bytes.data();
    // With SQLITE_TRANSIENT SQLite copies the bytes during the call; with SQLITE_STATIC it keeps
    // only the pointer.
    auto const lifetime = copy ? SQLITE_TRANSIENT : SQLITE_STATIC;

    int code = SQLITE_OK;
    switch (cell.kind) {
    case Cell::Kind::kNull: code = sqlite3_bind_null(statement, number); break;
    case Cell::Kind::kInteger: code = sqlite3_bind_int64(statement, number, cell.integer); break;
    case Cell::Kind::kReal: code = sqlite3_bind_double(statement, number, cell.real); break;
    case Cell::Kind::kBlob: code = sqlite3_bind_blob64(statement, number, bytes, cell.bytes.size(), lifetime); break;
    case Cell::Kind::kText:
        code = sqlite3_bind_text64(statement, number, bytes, cell.bytes.size(), lifetime, SQLITE_UTF8);
        break;
    }
    if (code != SQLITE_OK)
        ThrowSqliteError(sqlite3_db_handle(statement), code);
}

bool Query::Step()
{
    sqlite3_stmt* const statement = m_statement.get();
    if (sqlite3_step(statement) == SQLITE_ROW)
        return true;
    // No row means the end or an error. The reset repeats the code of a failed step and gives
    // SQLITE_OK after a normal end; the bindings stay in both cases.
    if (int const code = sqlite3_reset(statement); code != SQLITE_OK)
        ThrowSqliteError(sqlite3_db_handle(statement), code);
    return false;
}

int64_t Query::get_ChangedRecords() const
{
    // SQLite's count is that of the last command that could change records, which need not be this one.
    sqlite3_stmt* const statement = m_statement.get();
    // The second test is for commands such as EXPLAIN DELETE, which SQLite reports as not
    // read-only although they change nothing.
    bool const couldChange = !sqlite3_stmt_readonly(statement) && !sqlite3_stmt_isexplain(statement);
    return couldChange ? sqlite3_changes64(sqlite3_db_handle(statement)) : 0;
}

int64_t Query::Run()
{
    while (Step()) {
    }
    return get_ChangedRecords();
}

size_t Query::get_ColumnCount() const
{
    return static_cast<size_t>(sqlite3_column_count(m_statement.get()));
}

Cell Query::operator[](size_t column) const
{
    sqlite3_value* const value = sqlite3_column_value(m_statement.get(), static_cast<int>(column));
    // The pointer comes in as an argument and is thus fetched before the size: sqlite3_value_text
    // may convert the value, which changes its byte count. Null with size 0 is an empty blob, but
    // null with a size means that memory ran out.
    auto const bytesAt = [&](void const* start) {
        auto const size = static_cast<size_t>(sqlite3_value_bytes(value));
        if (!start && size != 0)
            throw std::bad_alloc();
        return std::string_view(static_cast<char const*>(start), size);
    };

    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER: return sqlite3_value_int64(value);
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    case SQLITE_TEXT: return bytesAt(sqlite3_value_text(value));
    case SQLITE_BLOB: return Cell::Blob(bytesAt(sqlite3_value_blob(value)));
    default: return {};
    }
}

Query::Origin Query::OriginOf(size_t column) const
{
    auto const ask = [&](char const* (*getText)(sqlite3_stmt*, int)) {
        char const* const text = getText(m_statement.get(), static_cast<int>(column));
        return std::string(text ? text : "");
    };
    // SQLite gives null where a column has no such origin. For `SELECT a AS b` the name is b and
    // the origin column a.
    return {ask(sqlite3_column_name), ask(sqlite3_column_decltype), ask(sqlite3_column_database_name),
            ask(sqlite3_column_table_name), ask(sqlite3_column_origin_name)};
}

void ThrowSqliteError(sqlite3* connection, int code)
{
    constexpr int kPrimaryCodeMask = 0xFF;
    // An extended code holds the primary one in its low byte: 2067, a broken UNIQUE constraint,
    // gives 19, which is SQLITE_CONSTRAINT.
    int const primary = code & kPrimaryCodeMask;
    // The connection describes its latest failure, which may be another one. Unless the primary
    // codes agree, the general text for the code is used.
    bool const isDescribed = connection && (sqlite3_errcode(connection) & kPrimaryCodeMask) == primary;
    std::string const message = isDescribed ? sqlite3_errmsg(connection) : sqlite3_errstr(code);

    // The cases have no break, so Fail must not return.
    switch (primary) {
    case SQLITE_NOMEM: throw std::bad_alloc();
    case SQLITE_ERROR:
    case SQLITE_AUTH: Fail<wsql::xSyntaxOrAccessSQLError>(message);
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG: Fail<wsql::xDataSQLError>(message);
    case SQLITE_CONSTRAINT: Fail<xConstraintError>(message);
    case SQLITE_CORRUPT: Fail<xVolumeError>(message);
    case SQLITE_NOTADB:
    case SQLITE_READONLY: Fail<xDBError>(message);
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_PERM: Fail<xOSFileError>(message);
    default: Fail<wsql::xSqliteError>(message);
    }
}

} // namespace kernel::sqlite
