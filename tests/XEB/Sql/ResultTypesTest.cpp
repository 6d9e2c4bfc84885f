#include "XEB/publ/Sql/DuckDBEnvelopes.h"
#include "XEB/publ/Sql/ExecutionResult.h"
#include "XEB/publ/Sql/QueryResult.h"
#include "XEB/publ/Sql/SqliteQueryResult.h"
#include "tests/XEB/support/TestDatabase.h"

namespace xeb::wsql {
namespace {

TEST(QueryResult, RemembersEveryKindOfAnswerAndNamesTheLast)
{
    QueryResult result;
    result.put_AsULong(5);
    result.put_AsString("x");
    EXPECT_EQ(result.get_Type(), EQueryResult::kString);
    EXPECT_EQ(result.get_TypeEx(), EQueryResultEx{12});
    EXPECT_EQ(result.get_AsULong(), 5u);
    for (uint32_t const kind : {0, 1, 2, 3, 4, 5, 35})
        EXPECT_EQ(result.hasType(EQueryResult{kind}), kind == 3 || kind == 4) << kind;

    result.SetFlags(EQueryFlags::kSchemaWasModified);
    result.SetFlags(EQueryFlags::kXMLResult);
    EXPECT_EQ(result.get_Flags(), EQueryFlags{5});
    result.SetFlags(EQueryFlags::kNoQueryFlags);
    EXPECT_EQ(result.get_Flags(), EQueryFlags::kNoQueryFlags);
}

TEST(QueryResult, ACopySharesTheCursorAndLeavesTheListsAndTheFormat)
{
    auto const result = make_smart<QueryResult>(QueryResult::kTunes);
    EXPECT_FALSE(result->get_Warnings());
    result->put_Outputs(result->get_Tunes());
    result->put_AsCursor(test::TestDatabase::inMemory().select("SELECT 1"));
    result->get_DTFormat().centuryBoundary = 77;
    EXPECT_EQ(result->get_Options(), QueryResult::kTunes | QueryResult::kOutputs);

    QueryResult const copy(*result);
    EXPECT_EQ(copy.get_AsCursor(), result->get_AsCursor());
    EXPECT_EQ(copy.get_Options(), 0);
    EXPECT_FALSE(copy.get_Tunes());
    EXPECT_NE(copy.get_DTFormat().centuryBoundary, 77);
    EXPECT_EQ(copy.get_RefsCount(), 0u);
}

TEST(SqliteQueryResult, HasOnlySingleParts)
{
    SqliteQueryResult result;
    result.put_Cursor(nullptr);
    result.put_AffectedRecords(3);
    for (uint32_t const part : {0, 1, 2, 3, 4})
        EXPECT_EQ(SqliteQueryResult(result).hasType(ESqliteQueryResult{part}), part == 1 || part == 2) << part;
}

TEST(ExecutionResult, MovingTakesTheTextAndAssigningExchangesIt)
{
    ExecutionResult source{1, 2, "first"};
    ExecutionResult moved(std::move(source));
    EXPECT_TRUE(source.text.isEmpty());

    ExecutionResult target{3, 4, "second"};
    target = std::move(moved);
    EXPECT_EQ(target.text, "first");
    EXPECT_EQ(moved.text, "second");
}

TEST(DuckDBEnvelopes, HoldTheValueAsTextWhateverItLooksLike)
{
    EXPECT_EQ(CreateDuckDBValueEnvelope("HUGEINT", "12")->get_String(),
              R"({"duckdb_value":true,"value_type":"HUGEINT","value":"12"})");
    EXPECT_EQ(CreateDuckDBVariantEnvelope("\"", "[1]")->get_String(),
              R"({"duckdb_variant":true,"variant_type":"\"","value":"[1]"})");
}

} // namespace
} // namespace xeb::wsql
