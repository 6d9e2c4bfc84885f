#include "kernel/sqlite/TableDefinition.h"

#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

using Kind = Constraint::Kind;

/// The token at `index`; an empty one outside `tokens`.
Token At(Tokens tokens, size_t index)
{
    return index < tokens.size() ? tokens[index] : Token{};
}

/// Whether a new constraint starts at `index`. Several keywords also stand inside constraints.
bool StartsConstraint(Tokens tokens, size_t index)
{
    Token const token = tokens[index];
    Token const before = At(tokens, index - 1);
    if (before.IsOneOf({"CONSTRAINT", "DEFAULT", "COLLATE", "REFERENCES"}) && !At(tokens, index - 2).Is("SET"))
        return false;
    if (token.Is("NOT"))
        return At(tokens, index + 1).Is("NULL");
    if (token.IsOneOf({"NULL", "DEFAULT"}))
        return !before.IsOneOf({"NOT", "SET"});
    if (token.Is("GENERATED"))
        return At(tokens, index + 1).Is("ALWAYS");
    if (token.Is("AS"))
        return !before.Is("ALWAYS");
    if (token.Is("REFERENCES"))
        return !At(tokens, index - 3).Is("FOREIGN");
    return token.IsOneOf({"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "COLLATE", "FOREIGN"});
}

size_t NextConstraint(Tokens tokens, size_t from)
{
    while (from < tokens.size() && !StartsConstraint(tokens, from))
        ++from;
    return std::min(from, tokens.size());
}

Token FirstGroup(Tokens tokens)
{
    auto const group = std::ranges::find_if(tokens, &Token::IsGroup);
    return group == tokens.end() ? Token{"()"} : *group;
}

/// `tokens` starts at REFERENCES.
void ReadReference(Tokens tokens, ForeignKey& key)
{
    key.parent = At(tokens, 1).Name();
    size_t index = 2;
    if (At(tokens, index).IsGroup())
        key.parentColumns = NamesIn(tokens[index++]);

    while (index < tokens.size()) {
        if (!tokens[index].Is("ON")) {
            key.timing += " " + std::string(tokens[index++].text);
            continue;
        }
        Token const event = At(tokens, index + 1);
        std::string action(At(tokens, index + 2).text);
        index += 3;
        if (Token{action}.IsOneOf({"SET", "NO"}))
            action += " " + std::string(At(tokens, index++).text);
        if (event.Is("DELETE"))
            key.onDelete = action;
        else if (event.Is("UPDATE"))
            key.onUpdate = action;
    }
}

/// `body` is `whole` without the constraint's name.
Constraint ReadConstraint(Tokens whole, Tokens body)
{
    Constraint constraint{Kind::kOther, std::string(TextOf(whole))};
    Token const first = At(body, 0);
    if (first.IsOneOf({"PRIMARY", "UNIQUE"})) {
        constraint.kind = first.Is("PRIMARY") ? Kind::kPrimaryKey : Kind::kUnique;
        constraint.columns = NamesIn(FirstGroup(body));
    } else if (first.Is("NOT")) {
        constraint.kind = Kind::kNotNull;
    } else if (first.Is("DEFAULT")) {
        constraint.kind = Kind::kDefault;
        constraint.expression = At(body, 1).IsGroup() ? body[1].Inside() : TextOf(body.subspan(1));
    } else if (first.IsOneOf({"GENERATED", "AS"})) {
        constraint.kind = Kind::kMethod;
        constraint.expression = FirstGroup(body).Inside();
    }
    return constraint;
}

/// Reads the constraints from `index` on: those of `column` or, without one, of the table.
void ReadConstraints(Tokens item, size_t index, TableDefinition& table, ColumnDefinition* column)
{
    while (index < item.size()) {
        bool const isNamed = item[index].Is("CONSTRAINT");
        size_t const bodyStart = std::min(isNamed ? index + 2 : index, item.size());
        size_t const end = NextConstraint(item, bodyStart + 1);
        Tokens const body = item.subspan(bodyStart, end - bodyStart);

        if (At(body, 0).IsOneOf({"FOREIGN", "REFERENCES"})) {
            constexpr size_t kWordsBeforeReference = 3;
            ForeignKey& key = table.foreignKeys.emplace_back();
            key.name = isNamed ? item[index + 1].Name() : "";
            key.columns = column ? std::vector{column->name} : NamesIn(FirstGroup(body));
            ReadReference(column ? body : body.subspan(kWordsBeforeReference), key);
        } else {
            auto& constraints = column ? column->constraints : table.constraints;
            constraints.push_back(ReadConstraint(item.subspan(index, end - index), body));
        }
        index = end;
    }
}

bool IsKey(Constraint const& constraint)
{
    return constraint.kind == Kind::kPrimaryKey || constraint.kind == Kind::kUnique;
}

} // namespace

Constraint const* ColumnDefinition::Find(Kind kind) const
{
    auto const found = std::ranges::find(constraints, kind, &Constraint::kind);
    return found == constraints.end() ? nullptr : &*found;
}

bool ColumnDefinition::Remove(Kind kind)
{
    return std::erase_if(constraints, [&](Constraint const& constraint) { return constraint.kind == kind; }) != 0;
}

void ColumnDefinition::SetExpression(Kind kind, std::string_view expression)
{
    Remove(kind);
    if (!expression.empty()) {
        std::string const keyword = kind == Kind::kDefault ? "DEFAULT " : "AS ";
        constraints.push_back({kind, keyword + Parenthesized(expression), std::string(expression)});
    }
}

void ColumnDefinition::SetNullable(bool nullable)
{
    Remove(Kind::kNotNull);
    if (!nullable)
        constraints.push_back({Kind::kNotNull, "NOT NULL"});
}

std::string ColumnDefinition::ToSql() const
{
    std::string sql = Quoted(name);
    if (!type.empty())
        sql += " " + type;
    for (Constraint const& constraint : constraints)
        sql += " " + constraint.text;
    return sql;
}

bool ForeignKey::IsOn(std::string_view column) const
{
    return columns.size() == 1 && SameName(columns.front(), column);
}

std::string ForeignKey::ToSql() const
{
    std::string sql = name.empty() ? "" : "CONSTRAINT " + Quoted(name) + " ";
    sql += "FOREIGN KEY (" + QuotedList(columns) + ") REFERENCES " + Quoted(parent);
    if (!parentColumns.empty())
        sql += " (" + QuotedList(parentColumns) + ")";
    return sql + " ON DELETE " + onDelete + " ON UPDATE " + onUpdate + timing;
}

TableDefinition TableDefinition::Parse(std::string_view sql)
{
    std::vector<Token> const command = Tokenize(sql);
    auto const body = std::ranges::find_if(command, &Token::IsGroup);
    if (body == command.end())
        Fail<xVolumeError>("The definition of a table is damaged.");

    TableDefinition table;
    table.options = TextOf(Tokens(body + 1, command.end()));
    std::vector<Token> const tokens = Tokenize(body->Inside());
    for (Tokens const item : SplitAtCommas(tokens)) {
        if (item.front().IsOneOf({"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"})) {
            ReadConstraints(item, 0, table, nullptr);
            continue;
        }
        size_t const typeEnd = NextConstraint(item, 1);
        table.columns.push_back({item.front().Name(), std::string(TextOf(item.subspan(1, typeEnd - 1)))});
        ReadConstraints(item, typeEnd, table, &table.columns.back());
    }
    return table;
}

ColumnDefinition const* TableDefinition::Find(std::string_view column) const
{
    auto const found = std::ranges::find_if(columns, [&](auto const& each) { return SameName(each.name, column); });
    return found == columns.end() ? nullptr : &*found;
}

ColumnDefinition& TableDefinition::At(std::string_view column)
{
    ColumnDefinition const* const found = Find(column);
    if (!found)
        Fail<xFieldError>("There is no field " + Quoted(column) + ".");
    return columns[static_cast<size_t>(found - columns.data())];
}

std::vector<std::string> TableDefinition::PrimaryKey() const
{
    for (ColumnDefinition const& column : columns) {
        if (column.Find(Kind::kPrimaryKey))
            return {column.name};
    }
    auto const key = std::ranges::find(constraints, Kind::kPrimaryKey, &Constraint::kind);
    return key == constraints.end() ? std::vector<std::string>() : key->columns;
}

bool TableDefinition::RemoveKeys(std::string_view column, bool alone)
{
    auto const isColumn = [&](std::string const& name) { return SameName(name, column); };
    size_t const ofTable = std::erase_if(constraints, [&](Constraint const& key) {
        return IsKey(key) && std::ranges::any_of(key.columns, isColumn) && (!alone || key.columns.size() == 1);
    });
    return ofTable + std::erase_if(At(column).constraints, IsKey) != 0;
}

std::optional<std::string> TableDefinition::RowIdName() const
{
    if (std::ranges::any_of(Tokenize(options), [](Token const& token) { return token.Is("WITHOUT"); }))
        return std::nullopt;
    for (char const* const name : {"rowid", "_rowid_", "oid"}) {
        if (!Find(name))
            return name;
    }
    return std::nullopt;
}

std::string TableDefinition::ToSql(std::string_view quotedName) const
{
    std::string items;
    auto const add = [&](std::string const& item) { items += (items.empty() ? "" : ", ") + item; };
    for (ColumnDefinition const& column : columns)
        add(column.ToSql());
    for (Constraint const& constraint : constraints)
        add(constraint.text);
    for (ForeignKey const& key : foreignKeys)
        add(key.ToSql());
    return "CREATE TABLE " + std::string(quotedName) + " (" + items + ")" + (options.empty() ? "" : " " + options);
}

} // namespace kernel::sqlite
