#include "kernel/sqlite/TableShape.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>
#include <map>
#include <set>

namespace kernel::sqlite {
namespace {

bool Names(Tokens tokens, std::string_view column)
{
    return std::ranges::any_of(tokens, [&](Token const& token) {
        if (token.IsGroup())
            return Names(Tokenize(token.Inside()), column);
        return !token.text.starts_with('\'') && SameName(token.Name(), column);
    });
}

void ReadIndexes(Connection& connection, TableShape& table)
{
    std::string const schema = SchemaName(table.isTemporary);
    std::string const listing = "SELECT list.name, sql, \"unique\", partial, origin = 'pk'"
                                " FROM pragma_index_list(?, ?) AS list"
                                " LEFT JOIN " +
                                schema +
                                ".sqlite_master AS stored ON stored.name = list.name"
                                " AND stored.type = 'index' ORDER BY seq DESC";
    bool isKeyIndexed = false;
    for (Query list = connection.Prepare(listing, {table.name, schema}); list.Step();) {
        table.indexes.push_back({list.Text(0), list.Text(1),
                                 connection.Texts("SELECT name FROM pragma_index_info(?, ?)", {list[0], schema}),
                                 list.Integer(2) != 0, list.Integer(3) != 0});
        isKeyIndexed = isKeyIndexed || list.Integer(4) != 0;
    }

    // Every primary key has an index, except the one that is the rowid.
    if (auto const key = table.definition.PrimaryKey(); key.size() == 1 && !isKeyIndexed)
        table.serialColumn = table.definition.At(key.front()).name;
}

void ReadSchema(Connection& connection, bool temporary, TableShapes const& known, TableShapes& shapes)
{
    std::string const schema = SchemaName(temporary);
    std::vector<std::string> const ordinaryNames =
        connection.Texts("SELECT name FROM pragma_table_list WHERE schema = ? AND type = 'table'"
                         " AND name NOT LIKE 'sqlite^_%' ESCAPE '^'",
                         {schema});
    std::set<std::string> const ordinary(ordinaryNames.begin(), ordinaryNames.end());

    std::map<std::string, std::string> indexCommands;
    std::string const stored = " FROM " + schema + ".sqlite_master WHERE type = ? ORDER BY rowid";
    for (Query index = connection.Prepare("SELECT tbl_name, sql" + stored, {"index"}); index.Step();)
        indexCommands[index.Text(0)] += ";" + index.Text(1);

    for (Query row = connection.Prepare("SELECT name, sql" + stored, {"table"}); row.Step();) {
        TableShape table;
        table.isTemporary = temporary;
        table.name = row.Text(0);
        if (!ordinary.contains(table.name))
            continue;

        table.fingerprint = schema + row.Text(1) + indexCommands[table.name];
        auto const same = std::ranges::find(known, table.fingerprint, &TableShape::fingerprint);
        if (same != known.end()) {
            shapes.push_back(*same);
            continue;
        }
        table.sql = row.Text(1);
        table.definition = TableDefinition::Parse(table.sql);
        ReadIndexes(connection, table);
        shapes.push_back(std::make_shared<TableShape const>(std::move(table)));
    }
}

} // namespace

bool IsHiddenName(std::string_view name)
{
    return SameName(name.substr(0, kHiddenPrefix.size()), kHiddenPrefix);
}

bool IndexShape::IsOn(std::string_view column) const
{
    return columns.size() == 1 && SameName(columns.front(), column);
}

bool IndexShape::Mentions(std::string_view column) const
{
    // Expressions and conditions name their columns only in the command's text, from its list of columns on.
    std::vector<Token> const tokens = Tokenize(sql);
    return Names(Tokens(std::ranges::find_if(tokens, &Token::IsGroup), tokens.end()), column);
}

std::string TableShape::QualifiedName() const
{
    return SchemaName(isTemporary) + "." + Quoted(name);
}

std::vector<std::string> TableShape::StoredColumns() const
{
    std::vector<std::string> names;
    for (ColumnDefinition const& column : definition.columns) {
        if (!column.Find(Constraint::Kind::kMethod))
            names.push_back(column.name);
    }
    return names;
}

std::string TableShape::RowId() const
{
    if (!serialColumn.empty())
        return Quoted(serialColumn);
    if (auto const rowId = definition.RowIdName())
        return *rowId;
    Refuse("RecIDs in a table without a rowid");
}

Datum CounterOf(Connection& connection, TableShape const& table)
{
    if (!IsInSchema(connection, kCounterTable, table.isTemporary))
        return {};
    return connection.Value(
        "SELECT seq FROM " + SchemaName(table.isTemporary) + "." + kCounterTable + " WHERE name = ?", {table.name});
}

void SetCounter(Connection& connection, TableShape const& table, Cell const& counter)
{
    if (!IsInSchema(connection, kCounterTable, table.isTemporary))
        return;
    std::string const counters = SchemaName(table.isTemporary) + "." + kCounterTable;
    connection.Execute("DELETE FROM " + counters + " WHERE name = ?", {table.name});
    if (!counter.IsNull())
        connection.Execute("INSERT INTO " + counters + " VALUES (?, ?)", {table.name, counter});
}

bool IsInSchema(Connection& connection, std::string_view name, bool temporary)
{
    return connection.Prepare("SELECT 1 FROM " + SchemaName(temporary) + ".sqlite_master WHERE name = ?", {name})
        .Step();
}

TableShapes ReadTableShapes(Connection& connection, TableShapes const& known)
{
    TableShapes shapes;
    ReadSchema(connection, false, known, shapes);
    ReadSchema(connection, true, known, shapes);
    return shapes;
}

std::shared_ptr<TableShape const> FindShape(TableShapes const& shapes, std::string_view name, bool temporary)
{
    auto const found = std::ranges::find_if(
        shapes, [&](auto const& shape) { return shape->isTemporary == temporary && SameName(shape->name, name); });
    return found == shapes.end() ? nullptr : *found;
}

} // namespace kernel::sqlite
