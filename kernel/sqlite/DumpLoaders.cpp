/*
 * Two sinks that put a dump into SQLite. DatabaseLoader executes the dump's commands on its
 * confined connection. RecordLoader runs none of them on its target: it takes INSERTs apart, has
 * their values computed by a separate confined connection in memory, and binds the results to an
 * insertion of its own. In both, BeginRecords builds the statement that Record uses, so it must
 * come first, and the work sits in a savepoint that Finish commits.
 */
#include "kernel/sqlite/DumpLoaders.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

std::string InsertionInto(std::string const& quotedTable, std::vector<std::string> const& columns)
{
    // A conflict clause of the table must not drop or replace records here.
    return "INSERT OR ABORT INTO " + quotedTable + " (" + QuotedList(columns) + ") VALUES (" +
           Placeholders(columns.size()) + ")";
}

} // namespace

// SQLite ignores a change of foreign key enforcement inside a transaction, so the savepoint is
// opened last. It is optional so that it can start in the body, after the other two steps.
DatabaseLoader::DatabaseLoader(Connection& target) : m_target(target)
{
    target.put_EnforcesLinks(false);
    target.Confine();
    m_savepoint.emplace(target);
}

void DatabaseLoader::Command(std::string_view sql)
{
    if (KindOf(sql) == CommandKind::kControl)
        Fail<wsql::xSyntaxOrAccessSQLError>("A dump cannot hold this command: " + std::string(sql));
    m_target.Execute(sql);
}

void DatabaseLoader::BeginRecords(std::string const& table, std::vector<std::string> const& columns)
{
    m_insertion = InsertionInto(Quoted(table), columns);
}

void DatabaseLoader::Record(std::span<Cell const> cells)
{
    Query insertion = m_target.Prepare(m_insertion);
    insertion.BindCopies(cells);
    insertion.Run();
}

void DatabaseLoader::Finish()
{
    m_savepoint->Commit();
}

// Members are initialised in the order of their declaration: enforcement is off before the
// savepoint opens, and the orphans are counted before a record arrives. Whether the table is empty
// is also settled here, since it no longer is after the first insertion.
RecordLoader::RecordLoader(Connection& target, TableShape const& table)
    : m_target(target), m_table(table), m_unenforced(target), m_savepoint(target),
      m_orphansBefore(CountOrphans(target, table)),
      m_keepsRowIds(!target.Prepare("SELECT 1 FROM " + table.QualifiedName()).Step())
{
    m_evaluator.Confine();
}

void RecordLoader::Command(std::string_view sql)
{
    if (KindOf(sql) != CommandKind::kRecords)
        return;

    // INSERT INTO name (columns) VALUES (values)
    enum Place { kInsert, kInto, kName, kColumns, kValues, kFirstRow };
    // INSERT INTO t (a, b) VALUES (1, 'x') gives six tokens, with each bracketed group as one.
    // Without the column list there are five, and the command is refused because its values could
    // not be matched by name.
    std::vector<Token> const tokens = Tokenize(sql);
    if (tokens.size() <= kFirstRow || !tokens[kInsert].Is("INSERT") || !tokens[kColumns].IsGroup() ||
        !tokens[kValues].Is("VALUES"))
        Fail<wsql::xSyntaxOrAccessSQLError>("The dump of a table cannot hold this command: " + std::string(sql));

    std::vector<std::string> const columns = NamesIn(tokens[kColumns]);
    BeginRecords(tokens[kName].Name(), columns);
    // From VALUES on, the text is a complete query in SQLite. VALUES (1, 'x'), (2, 'y') steps
    // through two rows, and expressions are computed without sight of the target.
    for (Query row = m_evaluator.Prepare(TextOf(Tokens(tokens).subspan(kValues))); row.Step();) {
        if (row.get_ColumnCount() != columns.size())
            Fail<wsql::xSyntaxOrAccessSQLError>("A record of the dump does not have one value for each column.");
        std::vector<Cell> cells;
        for (size_t column = 0; column < columns.size(); ++column)
            cells.push_back(row[column]);
        Record(cells);
    }
}

void RecordLoader::BeginRecords(std::string const& table, std::vector<std::string> const& columns)
{
    // The exchange stores the new name and yields the old one. The first time there is none, so
    // the name is compared with itself and passes; later a different name fails.
    if (std::exchange(m_sourceName, table).value_or(table) != table)
        Fail<xTableError>("The dump is of more than one table.");
    m_insertion = InsertionInto(m_table.QualifiedName(), columns);

    // A column the table itself defines under one of these names is ordinary data and is not taken
    // for the rowid.
    auto const rowId = std::ranges::find_if(columns, [&](std::string const& column) {
        return Token{column}.IsOneOf({"rowid", "_rowid_", "oid"}) && !m_table.definition.Find(column);
    });
    // For the columns rowid, a and b and a table that already had records, this is 0. When rowids
    // are kept, or the dump has none, it is empty.
    m_droppedCell =
        m_keepsRowIds || rowId == columns.end() ? std::nullopt : std::optional<size_t>(rowId - columns.begin());
}

void RecordLoader::Record(std::span<Cell const> cells)
{
    Query insertion = m_target.Prepare(m_insertion);
    insertion.BindCopies(cells);
    // Bound after the copies so that it replaces the dump's rowid. For a NULL rowid SQLite picks a
    // free one, which avoids clashes with existing records.
    if (m_droppedCell)
        insertion.Bind(*m_droppedCell, Cell());
    insertion.Run();
}

void RecordLoader::Finish()
{
    // Compared with the count from the start, so orphans that were there before do not fail the
    // load. A failure here leaves the savepoint uncommitted.
    RequireNoMoreOrphans(m_target, m_table, m_orphansBefore);
    m_savepoint.Commit();
}

} // namespace kernel::sqlite
