/*
 * Gathers values for one command and runs it once for each row of them. The Bind calls fill an
 * open row, AddBindRow moves a complete open row into the matrix, and the calls that run the
 * command replay the matrix and then the open row through RunCommand. The schema's lock guards the
 * rows and the scratch buffer that these calls share. A run clears nothing, so the same values run
 * again until Init or new bindings replace them.
 */
#include "kernel/sqlite/Statement.h"

#include "XEB/publ/Sql/QueryResult.h"
#include "kernel/sqlite/Database.h"
#include "kernel/sqlite/Records.h"
#include "kernel/sqlite/Utf8.h"
#include "kernel/sqlite/ValueCells.h"

namespace kernel::sqlite {

Statement::Statement(Database& database, String const& query)
    : m_database(&database), m_schema(database.schema()), m_query(query), m_command(ToUtf8(query)),
      m_kind(KindOf(m_command))
{
    // A pragma has no parameters, and must not act yet.
    Connection& connection = m_schema.connection();
    size_t const count = m_kind == CommandKind::kPragma ? 0 : connection.Prepare(m_command).get_ParameterCount();
    m_rows = Matrix(count);
    m_lastRow.resize(count);
    m_isBound.resize(count);
}

Statement::~Statement() = default;

smart_ptr<wsql::I_SqlDatabase> Statement::get_SqlDatabase() const
{
    return m_database;
}

void Statement::Bind(uint32_t index, Cell const& cell)
{
    Schema::Lock const lock = m_schema.Hold();
    Store(index, cell);
}

void Statement::Store(uint32_t index, Cell const& cell)
{
    // Indexes count from 1: with three parameters, 1 to 3 go to slots 0 to 2, while 0 and 4 fail.
    if (index < 1 || index > m_lastRow.size())
        Fail<wsql::xDynamicSQLError>("The statement has no parameter " + std::to_string(index) + ".");
    m_lastRow[index - 1].Set(cell);
    // The flag is kept apart from the value, so that a parameter bound to NULL still counts as
    // bound.
    m_isBound[index - 1] = true;
}

void Statement::BindDouble(uint32_t index, double value)
{
    Bind(index, RealCell(value));
}

void Statement::BindString(uint32_t index, String const& value)
{
    // The lock has to come before the conversion, because m_scratch is shared between calls. Bind
    // would take it only afterwards.
    Schema::Lock const lock = m_schema.Hold();
    ToUtf8(value.view(), m_scratch);
    Store(index, m_scratch);
}

void Statement::BindBinary(uint32_t index, void const* data, uint32_t length)
{
    // A null `data` counts as length 0, whatever `length` says.
    Bind(index, Cell::Blob({static_cast<char const*>(data), data ? length : 0}));
}

void Statement::BindValue(uint32_t index, smart_ptr<I_Value> value)
{
    Schema::Lock const lock = m_schema.Hold();
    Store(index, value ? ToCell(*value, m_scratch) : Cell());
}

void Statement::Init()
{
    Schema::Lock const lock = m_schema.Hold();
    m_rows.Clear();
    // Only the flags are reset. The old values stay in their slots, but Run asks for all of them
    // to be bound anew.
    m_isBound.assign(m_lastRow.size(), false);
}

size_t Statement::CountBound() const
{
    return static_cast<size_t>(std::ranges::count(m_isBound, true));
}

void Statement::AddBindRow()
{
    Schema::Lock const lock = m_schema.Hold();
    size_t const bound = CountBound();
    // An untouched row is not added, so a second call in a row changes nothing.
    if (bound == 0)
        return;
    // This comes before AddRow, so that a row with 2 of 3 values bound leaves no half-filled row
    // in the matrix.
    RequireValueCount(m_lastRow.size(), bound);

    size_t const row = m_rows.AddRow();
    for (size_t column = 0; column < m_lastRow.size(); ++column)
        m_rows.Put(row, column, m_lastRow[column].get());
    m_isBound.assign(m_lastRow.size(), false);
}

void Statement::BindRow(wsql::I_SqlDatabase::Bindings values)
{
    Schema::Lock const lock = m_schema.Hold();
    // The values are converted and counted in the spare row first, so a failure leaves the open
    // row as it was. The swap lets both vectors keep their memory for the next call.
    ToData(values.get(), m_spareRow, m_scratch);
    RequireValueCount(m_lastRow.size(), m_spareRow.size());
    m_lastRow.swap(m_spareRow);
    m_isBound.assign(m_lastRow.size(), true);
}

Outcome Statement::Run(Rows rows)
{
    size_t const bound = CountBound();
    // The open row runs if something is bound in it, or if there is no other row. Two added rows
    // with nothing bound since give 2 runs, with a third row bound 3, and a command without
    // parameters gives 1.
    bool const hasLastRow = bound != 0 || m_rows.get_Height() == 0;
    if (hasLastRow)
        RequireValueCount(m_lastRow.size(), bound);

    auto const bind = [this](Query& query, size_t row) {
        for (size_t column = 0; column < m_lastRow.size(); ++column)
            query.Bind(column, row < m_rows.get_Height() ? m_rows.At(row, column) : m_lastRow[column].get());
    };
    return RunCommand(m_schema, m_command, m_kind, {m_rows.get_Height() + hasLastRow, bind}, rows);
}

smart_ptr<wsql::I_Cursor> Statement::SqlSelect(ECursorLocation, ELockType lock, ECursorDirection)
{
    Schema::Lock const hold = m_schema.Hold();
    // The calls that run the command differ in what they tell RunCommand about rows: they are
    // required here, ignored in SqlExecute and optional in SqlQueryEx.
    return m_database->MakeCursor(m_query, Run(Rows::kRequired), lock);
}

uint32_t Statement::SqlExecute()
{
    Schema::Lock const lock = m_schema.Hold();
    return Saturated(Run(Rows::kIgnored).changedRecords);
}

smart_ptr<wsql::QueryResult> Statement::SqlQuery(ECursorLocation location, ELockType lock, ECursorDirection direction)
{
    return SqlQueryEx(0, location, lock, direction);
}

smart_ptr<wsql::QueryResult> Statement::SqlQueryEx(uint16_t flags, ECursorLocation, ELockType lock, ECursorDirection)
{
    Schema::Lock const hold = m_schema.Hold();
    return m_database->MakeResult(m_query, Run(Rows::kWelcome), lock, flags);
}

} // namespace kernel::sqlite
