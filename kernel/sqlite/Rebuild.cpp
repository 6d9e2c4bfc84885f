/*
 * Remakes a table under a new definition within one savepoint. What the drop would take along is
 * read first, the records are copied out and back, and then the indexes, triggers and counter are
 * restored. Links are not enforced meanwhile, so a count of orphans before and after takes the
 * place of that check, ahead of the commit.
 */
#include "kernel/sqlite/Rebuild.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

/// The indexes and triggers that go when a table is dropped.
struct Dependent {
    // The command from the schema table, which Recreate runs again.
    std::string sql;
    bool isTemporary;
};

std::vector<Dependent> DependentsOf(Connection& connection, TableShape const& table)
{
    std::vector<Dependent> dependents;
    for (IndexShape const& index : table.indexes) {
        // An index without SQL is one that SQLite made itself for a UNIQUE or PRIMARY KEY
        // constraint; it comes with the table's definition.
        if (!index.sql.empty())
            dependents.push_back({index.sql, table.isTemporary});
    }
    // A temporary trigger may watch a permanent table.
    for (bool const temporary : {false, true}) {
        // A temporary table can only have temporary triggers, so the permanent schema is not
        // searched.
        if (table.isTemporary && !temporary)
            continue;
        std::string const triggers = "SELECT sql FROM " + SchemaName(temporary) +
                                     ".sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE";
        for (std::string& sql : connection.Texts(triggers, {table.name}))
            dependents.push_back({std::move(sql), temporary});
    }
    return dependents;
}

/// Makes the table anew. Its records wait in a table of their own meanwhile: renaming the old one would make SQLite
/// rewrite the views, triggers and links that name it.
void Remake(Connection& connection, TableShape const& table, TableDefinition const& definition, Cell const& filler)
{
    std::vector<std::string> kept;
    std::vector<std::string> added;
    for (ColumnDefinition const& column : definition.columns) {
        // Such a column is in neither list, so nothing is copied or filled into it.
        if (column.Find(Constraint::Kind::kMethod))
            continue;
        // Columns are matched by name. A new column is listed only for a filler that is not null;
        // otherwise the INSERT leaves it out and SQLite applies the column's default.
        if (table.definition.Find(column.name))
            kept.push_back(column.name);
        else if (!filler.IsNull())
            added.push_back(column.name);
    }

    std::string sources = QuotedList(kept);
    std::string targets = sources;
    size_t width = kept.size();
    auto const oldRowId = table.definition.RowIdName();
    auto const newRowId = definition.RowIdName();
    // Without a serial column no listed column carries the rowid, so it is copied as one more
    // value. With a and b kept, the sources are a, b and the rowid, the width is 3 and the slots
    // are c0, c1, c2.
    if (oldRowId && newRowId && table.serialColumn.empty()) {
        std::string const comma = width++ == 0 ? "" : ", ";
        sources += comma + *oldRowId;
        targets += comma + *newRowId;
    }

    std::string const name = table.QualifiedName();
    std::string const waiting = SchemaName(table.isTemporary) + ".__w_waiting";
    std::string slots = "c0";
    for (size_t slot = 1; slot < width; ++slot)
        slots += ", c" + std::to_string(slot);
    // Columns declared without a type have no affinity, so the values wait here unconverted.
    connection.Execute("CREATE TABLE " + waiting + " (" + slots + ")");
    connection.Execute("INSERT INTO " + waiting + " SELECT " + sources + " FROM " + name);
    // The drop frees the name for the new table, and comes only after the records have been
    // copied.
    connection.Execute("DROP TABLE " + name);
    connection.Execute(definition.ToSql(name));

    for (std::string const& column : added) {
        // Targets and slots match by position, so both grow together.
        targets += ", " + Quoted(column);
        slots += ", " + Literal(filler);
    }
    // A conflict clause of the table must not drop or replace records here.
    connection.Execute("INSERT OR ABORT INTO " + name + " (" + targets + ") SELECT " + slots + " FROM " + waiting);
    connection.Execute("DROP TABLE " + waiting);
}

} // namespace

void Rebuild(Connection& connection, TableShape const& table, TableDefinition const& definition, Cell const& filler)
{
    // Dropping a table deletes its records first, and that would set off the policies of its links.
    UnenforcedLinks const unenforced(connection);
    // Made after the switch and so destroyed before it: the transaction is over when enforcement
    // returns. SQLite ignores a change of that setting while a transaction is open.
    Savepoint savepoint(connection);

    Datum const counter = CounterOf(connection, table);
    std::vector<Dependent> const dependents = DependentsOf(connection, table);
    std::optional<int64_t> const orphansBefore = CountOrphans(connection, table);

    Remake(connection, table, definition, filler);

    // The triggers come back only after the copy, so the copied records do not set them off.
    for (Dependent const& dependent : dependents)
        Recreate(connection, dependent.sql, dependent.isTemporary);
    // Set after the copy, since inserting records can move the counter of an AUTOINCREMENT table.
    SetCounter(connection, table, counter.get());
    RequireNoMoreOrphans(connection, table, orphansBefore);
    savepoint.Commit();
}

std::optional<int64_t> CountOrphans(Connection& connection, TableShape const& table)
{
    try {
        // SQLite gives one row for each broken link, so a record with two of them counts twice.
        return connection.Integer("SELECT count(*) FROM pragma_foreign_key_check(?, ?)",
                                  {table.name, SchemaName(table.isTemporary)});
    } catch (wsql::xSyntaxOrAccessSQLError const&) {
        return std::nullopt;
    }
}

void RequireNoMoreOrphans(Connection& connection, TableShape const& table, std::optional<int64_t> before)
{
    // Orphans from before are tolerated: with 2 before, 2 pass and 3 throw. If they could be
    // counted before but not now, INT64_MAX makes the check fail; if not even before, nothing is
    // checked.
    if (before && CountOrphans(connection, table).value_or(INT64_MAX) > *before)
        Fail<xConstraintError>("The change would break a link of the table " + Quoted(table.name) + ".");
}

void Recreate(Connection& connection, std::string_view sql, bool temporary)
{
    std::string_view rest = sql;
    // Stops at the word INDEX or TRIGGER, with `rest` just behind it. `CREATE UNIQUE INDEX i ON
    // t(a)` is cut before `i`, and the schema's name and a dot go in there.
    for (Token token = TakeToken(rest); token.IsOneOf({"CREATE", "UNIQUE"});)
        token = TakeToken(rest);
    connection.Execute(std::string(sql.data(), rest.data()) + " " + SchemaName(temporary) + "." + std::string(rest));
}

} // namespace kernel::sqlite
