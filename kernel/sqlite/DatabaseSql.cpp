/*
 * Runs SQL for a database and shapes the outcome as a cursor, a count or a QueryResult. SqlSelect,
 * SqlExecute and SqlQuery take the schema's lock, call Run with their demand on rows, and pass the
 * outcome on under the same lock. That matters for MakeResult, which asks the connection for its
 * last rowid and must do so before another command runs. The database also keeps a list of its
 * cursors, which it does not own.
 */
#include "kernel/sqlite/Database.h"

#include "XEB/publ/Sql/QueryResult.h"
#include "kernel/sqlite/Cursor.h"
#include "kernel/sqlite/Statement.h"
#include "kernel/sqlite/Utf8.h"
#include "kernel/sqlite/ValueCells.h"

namespace kernel::sqlite {

using namespace wsql;

smart_ptr<I_Cursor> Database::MakeCursor(String const& query, Outcome outcome, ELockType lock)
{
    // An outcome without a result has nothing for a cursor to read, so it fails before the schema
    // is entered.
    if (!outcome.result)
        Fail<xCursorError>("The command gives no records.");
    m_schema.Enter();
    return make_smart<Cursor>(*this, query, std::move(*outcome.result), lock);
}

smart_ptr<QueryResult> Database::MakeResult(String const& query, Outcome outcome, ELockType lock, uint16_t options)
{
    auto const result = make_smart<QueryResult>(options);
    result->get_DTFormat() = *get_DTFormat();
    if (outcome.changedSchema)
        result->SetFlags(EQueryFlags::kSchemaWasModified);
    if (outcome.changedRecords != 0) {
        result->SetFlags(EQueryFlags::kDatabaseWasChanged);
        // The command has done its work by now, so a row beyond the RecIDs is reported as none rather than
        // as a failure that would invite the caller to run it again.
        int64_t const rowId = m_schema.connection().get_LastRowId();
        // A rowid that Saturated leaves alone is reported, so 7 stays 7. One that it would have to
        // alter becomes 0, since the altered number would name a different record.
        result->put_LastRecID(rowId == Saturated(rowId) ? Saturated(rowId) : 0);
    }

    // The outcome is given away here, so its flags and counts have to be read above. Without
    // records, the value of the result is the number of changed records.
    if (outcome.result)
        result->put_AsCursor(MakeCursor(query, std::move(outcome), lock));
    else
        result->put_AsULong(Saturated(outcome.changedRecords));
    return result;
}

// The bare pointer is stored, so RemoveCursor must be called before the cursor is destroyed.
// Otherwise get_Cursor would return a dangling pointer.
void Database::AddCursor(I_Cursor* cursor)
{
    Schema::Lock const lock = m_schema.Hold();
    m_cursors.push_back(cursor);
}

void Database::RemoveCursor(I_Cursor* cursor)
{
    Schema::Lock const lock = m_schema.Hold();
    // A cursor that is not in the list is passed over without an error.
    std::erase(m_cursors, cursor);
}

uint32_t Database::get_CursorCount() const
{
    Schema::Lock const lock = m_schema.Hold();
    return static_cast<uint32_t>(m_cursors.size());
}

I_Cursor* Database::get_Cursor(uint32_t index) const
{
    Schema::Lock const lock = m_schema.Hold();
    // Indexes start at 1: of three cursors, 1 to 3 are valid, and 0 and 4 give null. Testing for 0
    // first keeps the subtraction from wrapping.
    return index >= 1 && index <= m_cursors.size() ? m_cursors[index - 1] : nullptr;
}

smart_ptr<I_SqlStatement> Database::CreateStatement(String const& query)
{
    Schema::Lock const lock = m_schema.Hold();
    return make_smart<Statement>(*this, query);
}

// Takes no lock itself; the Sql methods below hold it before they call.
Outcome Database::Run(String const& query, Bindings const& bindings, Rows rows)
{
    std::vector<Datum> values;
    std::string scratch;
    ToData(bindings.get(), values, scratch);
    return RunScript(m_schema, ToUtf8(query), values, rows);
}

// The cursor's location and direction have no effect here; the lock type is passed on to the
// cursor.
smart_ptr<I_Cursor> Database::SqlSelect(String const& query, ECursorLocation, ELockType lock, ECursorDirection,
                                        Bindings const& bindings)
{
    Schema::Lock const hold = m_schema.Hold();
    return MakeCursor(query, Run(query, bindings, Rows::kRequired), lock);
}

uint32_t Database::SqlExecute(String const& query, Bindings const& bindings)
{
    Schema::Lock const lock = m_schema.Hold();
    return Saturated(Run(query, bindings, Rows::kIgnored).changedRecords);
}

// Rows are welcome but not required, so one call serves both queries and commands that only change
// records.
smart_ptr<QueryResult> Database::SqlQuery(String const& query, ECursorLocation, ELockType lock, ECursorDirection,
                                          Bindings const& bindings)
{
    Schema::Lock const hold = m_schema.Hold();
    return MakeResult(query, Run(query, bindings, Rows::kWelcome), lock, 0);
}

} // namespace kernel::sqlite
