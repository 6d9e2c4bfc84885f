/*
 * Runs SQL against an in-memory database and checks the result object that `sqlQuery` hands back.
 * A deletion gives a row count and a selection gives a cursor, and both carry a plain number as
 * type and flags as constants. Results are also built directly from an options value to check what
 * they answer when no query has filled them.
 */
#include "zelk/brindor/QueryResult.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Enum.h"

using namespace zelk;
using namespace zelk::test;

namespace {

int64_t length_of(Any const& list)
{
    return I_Sequence_Generic::cast(list).unwrap().length().unwrap().value();
}

} // namespace

TEST(QueryResult, GivesACountOrACursorThatOutlivesIt)
{
    // Rows 2 and 3 match the DELETE, hence the count of 2. One row is left for the SELECT, hence
    // its recordCount of 1.
    Any const db = database_in_memory("CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3)");
    Any const deleted = call(db, "sqlQuery", "DELETE FROM t WHERE a > 1");
    EXPECT_EQ(get(deleted, "type"), Integer::cast(constant("QUERY_RESULT", "ULong")).unwrap().value());
    EXPECT_FALSE(I_Enum::cast(get(deleted, "type")).has_value()) << "a plain number, not a constant";
    EXPECT_EQ(call(deleted, "asULong"), 2);
    EXPECT_EQ(get(deleted, "flags"), constant("QUERY_FLAGS", "DatabaseWasChanged"));

    Any cursor;
    {
        Any const selected = call(db, "sqlQuery", "SELECT a FROM t");
        EXPECT_EQ(get(selected, "type"), 1);
        // The cursor is taken inside the block, so it is read after `selected` has been destroyed.
        cursor = call(selected, "asCursor");
    }
    ASSERT_TRUE(brindor::Cursor::cast(cursor).has_value());
    EXPECT_EQ(get(cursor, "recordCount"), 1);
    EXPECT_EQ(get(call(db, "sqlQuery", "CREATE TABLE u (b)"), "flags"), constant("QUERY_FLAGS", "SchemaWasModified"));
}

TEST(QueryResult, IsMadeEmptyWithTheLow16BitsOfItsOptions)
{
    auto const make = I_Callable_Generic::cast(module_member("QueryResult")).unwrap();
    struct Case {
        Any options;
        int64_t kept;
    };
    // 0x10001 has bits 0 and 16 set; the low 16 bits keep bit 0, so 1 is left.
    for (auto const& [options, kept] : {Case{Any(), 0}, {Any(7), 7}, {Any(int64_t{0x10001}), 1}}) {
        Any const result = make(options);
        ASSERT_FALSE(zelk::internal::is_error_result(result)) << error_message(result);
        EXPECT_EQ(get(result, "options"), kept);
        EXPECT_EQ(get(result, "type"), 0);
        EXPECT_EQ(call(result, "asBoolean"), false);
        EXPECT_EQ(text_of(call(result, "asString")), "");
        EXPECT_EQ(length_of(get(result, "warnings")), 0);
        EXPECT_EQ(length_of(get(result, "outputs")), 0);
        EXPECT_EQ(error_message(call(result, "asCursor").propertyValue("recordCount")), "Empty pointer.");
    }
    EXPECT_TRUE(zelk::internal::is_error_result(make(Any("seven"))));
}
