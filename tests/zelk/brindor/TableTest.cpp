/*
 * Drives a database table through the member names that scripts use, such as addRecord, recID and
 * deleteAllRecords, and checks the outcome with SQL on the same database. The fixture gives a test
 * its own in-memory database with one table. The two field handles read and write the table's
 * current record, so the order of navigation, setValue, addRecord and updateRecord calls decides
 * which record is touched. The last test works on a file instead, because it compacts the database
 * and then reads the file by its path.
 */
#include "tests/XEB/support/TestDatabase.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/Value.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// The column order counts: one test asks for field 3 and expects n, so positions start at 1.
char const* const SCHEMA = "CREATE TABLE t (id INTEGER PRIMARY KEY, name String TEXT, n Long)";

class Table : public testing::Test {
protected:
    // Members are initialised in the order they are declared, so db must stay before table, and
    // table before the two fields that are looked up in it.
    Any const db = database_in_memory(SCHEMA);
    Any const table = call(db, "table", "t");
    Any const name = call(table, "field", "name");
    Any const n = call(table, "field", "n");

    /// How many records SQL finds with the condition.
    Any sql_count(std::string const& condition) const
    {
        // Assigning n to itself changes no data, yet sqlExecute answers how many rows the UPDATE
        // matched. The condition is pasted into the statement, so text in it needs its own SQL
        // quotes.
        return call(db, "sqlExecute", ("UPDATE t SET n = n WHERE " + condition).c_str());
    }

    void insert(int64_t id, char const* text, int64_t number) const
    {
        // The three values bind to the question marks in column order, so text needs no quoting
        // here.
        call(db, "sqlExecute", "INSERT INTO t VALUES (?, ?, ?)", List<Any>({Any(id), Any(text), Any(number)}));
    }
};

} // namespace

TEST_F(Table, RecordsWrittenThroughFieldsAreSeenBySqlAndTheReverse)
{
    // Values set on the fields wait there until addRecord turns them into a record. The table is
    // empty, so the answer is recID 1.
    call(name, "setValue", "Zoë");
    call(n, "setValue", 5);
    EXPECT_EQ(call(table, "addRecord"), 1);
    EXPECT_EQ(sql_count("name = 'Zoë' AND n = 5"), 1);

    insert(7, "seven", 70);
    EXPECT_EQ(call(table, "firstRecord"), true);
    EXPECT_EQ(get(table, "recID"), 1);
    EXPECT_EQ(get(table, "bof"), false);
    EXPECT_EQ(call(table, "nextRecord"), true);
    EXPECT_EQ(get(table, "recID"), 7);
    EXPECT_EQ(call(name, "value"), "seven");
    EXPECT_EQ(call(n, "value"), 70);
    // Stepping past the last record answers false and raises eof, but recID stays at 7. The next
    // step back therefore lands on 1, not on 7 again.
    EXPECT_EQ(call(table, "nextRecord"), false);
    EXPECT_EQ(get(table, "eof"), true);
    EXPECT_EQ(get(table, "recID"), 7);
    EXPECT_EQ(call(table, "prevRecord"), true);
    EXPECT_EQ(get(table, "recID"), 1);
    EXPECT_EQ(call(table, "prevRecord"), false);
    EXPECT_EQ(get(table, "bof"), true);

    // Assigning recID moves the table to that record, so the update below writes record 7.
    ASSERT_TRUE(table.setPropertyValue("recID", 7).has_value());
    int64_t const tableID = Integer::cast(get(table, "id")).unwrap().value();
    // The OID holds the table's id in its upper 32 bits and the recID in its lower ones: table 1
    // and record 7 would give 4294967296 + 7 = 4294967303.
    EXPECT_EQ(get(table, "OID"), (tableID << 32) | 7);
    call(n, "setValue", 71);
    call(table, "updateRecord");
    EXPECT_EQ(sql_count("id = 7 AND n = 71"), 1);
    // The argument picks the record, so 1 is deleted although 7 is current.
    call(table, "deleteRecord", 1);
    EXPECT_EQ(get(table, "recordCount"), 1);
    EXPECT_EQ(call(table, "isRecordExists", 1), false);
}

TEST_F(Table, AValueTakenForAddingReachesTheNextRecord)
{
    auto const value = brindor::Value::cast(call(name, "value", constant("VALUE_ACCESS", "ForAdd"))).unwrap();
    // The text goes in through the kernel pointer, with no setValue on the field. It reaches the
    // record only if ForAdd hands out the field's own value and not a copy.
    value.getValuePtr()->put_String(xeb::String(u"written"));
    call(table, "addRecord");
    EXPECT_EQ(sql_count("name = 'written'"), 1);
}

TEST_F(Table, SelectionsTouchExactlyTheRecordsGiven)
{
    for (int64_t id : {1, 2, 3})
        insert(id, "x", id);
    // An empty selection deletes nothing, unlike a call without an argument, which empties the
    // table at the end of this test.
    call(table, "deleteAllRecords", brindor::RowSet(::test::set_of({})));
    EXPECT_EQ(get(table, "recordCount"), 3);
    call(table, "deleteAllRecords", brindor::RowSet(::test::set_of({2})));
    EXPECT_EQ(sql_count("id IN (1, 3)"), 2);
    EXPECT_EQ(get(table, "recordCount"), 2);

    // The 0 is set once and written twice: first to record 3 alone, then to both remaining
    // records, 1 and 3.
    call(n, "setValue", 0);
    call(table, "updateAllRecords", brindor::RowSet(::test::set_of({3})));
    EXPECT_EQ(sql_count("n = 0"), 1);
    call(table, "updateAllRecords");
    EXPECT_EQ(sql_count("n = 0"), 2);

    call(table, "deleteAllRecords", call(table, "selectAllRecords"));
    EXPECT_EQ(get(table, "recordCount"), 0);
    insert(4, "y", 4);
    call(table, "deleteAllRecords");
    EXPECT_EQ(get(table, "recordCount"), 0);
}

TEST_F(Table, LookupsThatFindNothingGiveNone)
{
    EXPECT_FALSE(internal::object_of(call(table, "field", "missing")));
    EXPECT_FALSE(internal::object_of(call(table, "link", 0)));
    EXPECT_FALSE(internal::object_of(call(table, "keyValueByID", 99)));
    // A number is taken as a position and a text as a name, so 3 finds n while "3" finds nothing.
    EXPECT_EQ(text_of(get(call(table, "field", 3), "name")), "n");
    EXPECT_FALSE(internal::object_of(call(table, "field", "3")));
    EXPECT_EQ(get(table, "fieldCount"), 3);
    EXPECT_EQ(I_Sequence_Generic::cast(get(table, "fields")).unwrap().size(), 3u);
    EXPECT_EQ(get(get(table, "database"), "tableCount"), 1);
}

TEST_F(Table, ChangesToAFieldTakeRealEffect)
{
    ASSERT_TRUE(name.setPropertyValue("name", "title").has_value());
    // The table is empty, so the count is 0 either way; what matters is that SQL accepts the
    // column name title.
    EXPECT_EQ(sql_count("title IS NULL"), 0);

    ASSERT_TRUE(n.setPropertyValue("isNullable", false).has_value());
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "INSERT INTO t (title) VALUES ('no n')")),
              "Unhandled exception.");
    // Nulls must be allowed again, because the INSERT statements that follow leave n out.
    ASSERT_TRUE(n.setPropertyValue("isNullable", true).has_value());

    ASSERT_TRUE(name.setPropertyValue("isUnique", true).has_value());
    EXPECT_EQ(get(name, "isUnique"), true);
    call(db, "sqlExecute", "INSERT INTO t (title) VALUES ('once')");
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "INSERT INTO t (title) VALUES ('once')")),
              "Unhandled exception.");

    ASSERT_TRUE(n.setPropertyValue("defaultValue", 7).has_value());
    call(db, "sqlExecute", "INSERT INTO t (title) VALUES ('defaulted')");
    EXPECT_EQ(sql_count("title = 'defaulted' AND n = 7"), 1);
}

TEST_F(Table, TheDefaultValueIsACopyAndPreviewsAreClamped)
{
    ASSERT_TRUE(n.setPropertyValue("defaultValue", 7).has_value());
    auto const copy = brindor::Value::cast(get(n, "defaultValue")).unwrap();
    // Changes the value that was handed out; asking the field again must still give 7.
    copy.getValuePtr()->put_LLong(8);
    EXPECT_EQ(brindor::Value::cast(get(n, "defaultValue")).unwrap().asString(), "7");

    insert(1, "abcdef", 1);
    call(table, "firstRecord");
    // A negative limit counts as 0. The last limit is 2 to the power of 32, which would become 0
    // if cut to 32 bits and give an empty text instead of the whole one.
    for (auto [limit, preview] : {std::pair<int64_t, char const*>{3, "abc"}, {-5, ""}, {int64_t{1} << 32, "abcdef"}})
        EXPECT_EQ(text_of(call(name, "truncatedValue", limit)), preview) << limit;
    EXPECT_EQ(text_of(call(name, "truncatedValue")), "abcdef");
}

TEST(TableOnDisk, RecIDsSurviveCompaction)
{
    ::test::TemporaryFolder folder;
    Any const db = database_created(folder / "compact.wdb", SCHEMA);
    // The ids become 1, 2 and 3, and deleting 'b' leaves a gap at 2. Compaction must not close it
    // by renumbering 'c'.
    call(db, "sqlExecute", "INSERT INTO t (name) VALUES ('a'), ('b'), ('c'); DELETE FROM t WHERE name = 'b'");
    call(db, "compact");
    Any const table = call(db, "table", "t");
    call(table, "lastRecord");
    EXPECT_EQ(get(table, "recID"), 3);
    EXPECT_EQ(python_rows(folder / "compact.wdb", "SELECT id, name FROM t"), "1,a;3,c");
}
