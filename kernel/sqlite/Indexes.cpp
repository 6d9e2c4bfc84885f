/*
 * Creates, drops and suspends the indexes of a table by working on the text of their CREATE INDEX
 * commands. A suspended index keeps its name and definition in the schema, but its condition
 * starts with `0 AND`, so it holds no records. `IndexCommand` reads that state back from the SQL,
 * so it is stored nowhere else here.
 */
#include "kernel/sqlite/Indexes.h"

#include "kernel/sqlite/Rebuild.h"
#include "kernel/sqlite/SqlText.h"

#include <algorithm>

namespace kernel::sqlite {
namespace {

/// The condition of a suspended index is this, and then its own in parentheses.
constexpr std::string_view kSuspension = "WHERE 0 AND ";
constexpr std::string_view kNoCondition = "1";

/// A CREATE INDEX command, cut before its WHERE.
struct IndexCommand {
    explicit IndexCommand(std::string_view sql)
    {
        // `CREATE INDEX i ON t (c) WHERE 0 AND (a > 5)` gives the head up to `(c)`, the condition
        // `a > 5`, and counts as suspended. Empty text fails `starts_with`, so `back` is not
        // reached.
        std::vector<Token> const tokens = Tokenize(sql);
        auto const where = std::ranges::find_if(tokens, [](Token const& token) { return token.Is("WHERE"); });
        head = TextOf(Tokens(tokens.begin(), where));
        isSuspended = TextOf(Tokens(where, tokens.end())).starts_with(kSuspension) && tokens.back().IsGroup();
        if (isSuspended)
            condition = tokens.back().Inside();
        else if (where != tokens.end())
            condition = TextOf(Tokens(where + 1, tokens.end()));
    }

    std::string ToSql(bool suspended) const
    {
        // Without the parentheses, `0 AND a OR b` would hold wherever b does.
        if (suspended)
            return head + " " + std::string(kSuspension) + Parenthesized(condition);
        return condition == kNoCondition ? head : head + " WHERE " + condition;
    }

    std::string head;
    std::string condition{kNoCondition};
    bool isSuspended = false;
};

std::string UnusedIndexName(Connection& connection, bool temporary)
{
    for (int number = 1;; ++number) {
        std::string const name = std::string(kHiddenPrefix) + "index_" + std::to_string(number);
        if (!IsInSchema(connection, name, temporary))
            return name;
    }
}

} // namespace

void CreateIndex(Connection& connection, TableShape const& table, std::string const& column, bool unique,
                 bool suspended)
{
    std::string const sql = (unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") +
                            UnusedIndexName(connection, table.isTemporary) + " ON " + Quoted(table.name) + " (" +
                            Quoted(column) + ")";
    // A unique index is created active even if `suspended` is set, since an empty one would let
    // duplicates in.
    Recreate(connection, IndexCommand(sql).ToSql(suspended && !unique), table.isTemporary);
}

void DropIndex(Connection& connection, TableShape const& table, IndexShape const& index)
{
    connection.Execute("DROP INDEX " + SchemaName(table.isTemporary) + "." + Quoted(index.name));
}

void DropIndexesOn(Connection& connection, TableShape const& table, std::string const& column, bool unique)
{
    for (IndexShape const& index : table.indexes) {
        // An index with no SQL is one that SQLite made for a constraint, and DROP INDEX refuses
        // it. Partial indexes stay; a suspended one is judged by the condition in its parentheses.
        bool const isOfAllRecords = !index.sql.empty() && IndexCommand(index.sql).condition == kNoCondition;
        if (isOfAllRecords && index.IsOn(column) && index.isUnique == unique)
            DropIndex(connection, table, index);
    }
}

bool IsSuspended(IndexShape const& index)
{
    return IndexCommand(index.sql).isSuspended;
}

void SuspendIndexes(Connection& connection, TableShape const& table, bool suspend)
{
    for (IndexShape const& index : table.indexes) {
        if (!index.isUnique && IsSuspended(index) != suspend) {
            // Dropped first, since the new one takes the same name; `index` still has the command.
            // Resuming fills the index again from the table's records.
            DropIndex(connection, table, index);
            Recreate(connection, IndexCommand(index.sql).ToSql(suspend), table.isTemporary);
        }
    }
}

} // namespace kernel::sqlite
