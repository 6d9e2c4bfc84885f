/*
 * Finds the table field behind a column of a query's result, and whether the rows of that result
 * can be traced to single records. Both entry points take the origin that a column carries and
 * look up its table in the schema's roster. Where the origin leaves a type or nullability open,
 * the cells that were read decide. Whether rows are records is read from the text of the command.
 */
#include "kernel/sqlite/ResultColumns.h"

#include "kernel/sqlite/Table.h"
#include "kernel/sqlite/ValueCells.h"

#include <bitset>

namespace kernel::sqlite {
namespace {

Table* TableOf(Schema& schema, Query::Origin const& origin)
{
    return schema.tables().FindIf([&](Table const& table) {
        return origin.schema == SchemaName(table.shape().isTemporary) && origin.table == table.shape().name;
    });
}

/// The kinds of cell that a column has.
class Kinds {
public:
    Kinds(Matrix const& records, size_t column)
    {
        for (size_t row = 0; row < records.get_Height(); ++row)
            m_bits.set(static_cast<size_t>(records.At(row, column).kind));
    }

    bool Has(Cell::Kind kind) const { return m_bits.test(static_cast<size_t>(kind)); }

    /// The kind that the others can be converted to; null when there are only nulls.
    Cell::Kind Widest() const
    {
        using enum Cell::Kind;
        // Numbers and blobs meet only in text. Otherwise the first kind present in the order below
        // wins: integers, reals and nulls give kReal, blobs and texts give kBlob.
        if (Has(kBlob) && (Has(kInteger) || Has(kReal)))
            return kText;
        for (Cell::Kind const kind : {kBlob, kText, kReal, kInteger}) {
            if (Has(kind))
                return kind;
        }
        return kNull;
    }

private:
    std::bitset<static_cast<size_t>(Cell::Kind::kBlob) + 1> m_bits;
};

bool HasSubquery(Tokens tokens)
{
    // Tokenize returns a parenthesized stretch as one token, so a nested SELECT shows up only when
    // the inside of each group is tokenized in turn.
    return std::ranges::any_of(tokens, [](Token const& token) {
        return token.IsGroup() ? HasSubquery(Tokenize(token.Inside())) : token.Is("SELECT");
    });
}

/// Whether `command` is SELECT ... FROM `table`, at most filtered and ordered. The origins of the columns cannot tell:
/// those of a join of a table with itself, of a union or of a subquery look just the same.
bool SelectsOnlyFrom(std::string_view command, std::string_view table)
{
    std::vector<Token> const tokens = Tokenize(command);
    auto const find = [&](auto start, std::initializer_list<std::string_view> words) {
        return std::find_if(start, tokens.end(), [&](Token const& token) { return token.IsOneOf(words); });
    };
    auto const from = find(tokens.begin(), {"FROM"});
    // The search for a subquery starts after the leading SELECT, which would itself count as one,
    // and ends at FROM: a subquery in WHERE only filters.
    if (!tokens.front().Is("SELECT") || from == tokens.end() || HasSubquery(Tokens(tokens.begin() + 1, from)) ||
        find(tokens.begin(), {"UNION", "INTERSECT", "EXCEPT", "GROUP", "JOIN"}) != tokens.end())
        return false;

    // For "FROM main.t AS x WHERE ..." this holds main, ".", t, AS and x; the schema's name is
    // then cut off, which leaves t in front to compare. A view over the table fails that
    // comparison, though its columns originate in the table.
    Tokens source(from + 1, find(from, {"WHERE", "ORDER", "LIMIT", ";"}));
    if (source.size() > 2 && source[1].Is("."))
        source = source.subspan(2);
    auto const isCommaOrGroup = [](Token const& token) { return token.Is(",") || token.IsGroup(); };
    return !source.empty() && SameName(source.front().Name(), table) && std::ranges::none_of(source, isCommaOrGroup);
}

} // namespace

FieldInfo DescribeColumn(Schema& schema, ResultSet const& result, size_t column)
{
    Query::Origin const& origin = result.columns[column];
    Table const* const table = TableOf(schema, origin);
    TableField const* const field = table ? table->fields().Named(origin.column) : nullptr;

    FieldInfo info = field ? field->info() : FieldInfo{.name = {}, .type = FieldType::Parse(origin.declaredType)};
    info.name = origin.name;
    info.id = static_cast<uint16_t>(column + 1);
    info.originTable = table ? table->get_Entry() : 0;

    // An outer join gives nulls for a field that has none.
    if (info.type.isLoose || !info.isNullable) {
        // Kinds goes through all records, so it is built only if the type is loose or the field
        // claims to have no nulls.
        Kinds const kinds(result.records, column);
        info.isNullable = info.isNullable || kinds.Has(Cell::Kind::kNull);
        // With no records, or nothing but nulls, the declared type stays.
        if (info.type.isLoose && kinds.Widest() != Cell::Kind::kNull)
            info.type = {.code = NaturalType(kinds.Widest()), .isLoose = true};
    }
    return info;
}

std::optional<RowSource> FindRowSource(Schema& schema, ResultSet const& result)
{
    for (size_t column = 0; column < result.columns.size(); ++column) {
        Query::Origin const& origin = result.columns[column];
        Table* const table = TableOf(schema, origin);
        if (!table)
            continue;
        // If the table has a serial column, that column is the rowid. If not, an origin that names
        // the table but no column of its definition must be the rowid: for a table with the one
        // column a, "SELECT a, rowid FROM t" gives keyColumn 1.
        TableShape const& shape = table->shape();
        bool const isRowId =
            shape.serialColumn.empty() ? !shape.definition.Find(origin.column) : origin.column == shape.serialColumn;
        if (isRowId && SelectsOnlyFrom(result.command, shape.name))
            return RowSource{table, column};
    }
    return std::nullopt;
}

} // namespace kernel::sqlite
