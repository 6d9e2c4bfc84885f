/*
 * Tests the SQL layer: scripts that run as a whole, statements prepared once and run with several
 * rows of values, and the cursors that queries return. Values go in as parameters and are read
 * back through SQL, which shows how they are really stored. A script or batch that fails must undo
 * what it had already done. Cursors hold their records independently of the database, and can
 * write only if asked to and if each row stands for one record of a table.
 */
#include "XEB/publ/Interfaces/I_FldBlob.h"
#include "XEB/publ/Sql/I_SqlStatement.h"
#include "XEB/publ/Sql/QueryResult.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/XEB/support/TestDatabase.h"

#include <cmath>

namespace xeb::wsql {
namespace {

using test::TestDatabase;
using test::text_of;

TEST(Sql, BoundValuesAreStoredAsOtherProgramsExpectThem)
{
    auto const db = TestDatabase::inMemory();
    auto const money = [](double amount) {
        smart_ptr<I_Value> const value = CreateValueMoney(false);
        value->put_Double(amount);
        return value;
    };
    struct Case {
        smart_ptr<I_Value> value;
        char const* stored;
    };
    // quote() shows the storage class as well as the value. SQLite's integers are signed with 64
    // bits, so UINT64_MAX is stored as the same bits, -1. The large amount of money comes out as
    // an integer, milliseconds appear only when they are not zero, and an empty binary value is
    // X'' and not NULL.
    for (auto const& [value, stored] : {
             Case{toValue_bool(true), "1"},
             {toValue_llong(INT64_MIN), "-9223372036854775808"},
             {toValue_ullong(UINT64_MAX), "-1"},
             {toValue_double(0.5), "0.5"},
             {money(12.34), "12.34"},
             {money(900e12), "900000000000000"},
             {toValue_string(u"\uFEFFit's \U0001F600"), "'\uFEFFit''s \U0001F600'"},
             {toValue_text(""), "''"},
             {toValue_date(-44, 3, 15), "'-0044-03-15'"},
             {toValue_time(23, 59, 1, 7), "'23:59:01.007'"},
             {toValue_datetime(2024, 2, 29, 1, 2, 3, 0), "'2024-02-29 01:02:03'"},
             {CreateValueVarBinary(false), "X''"},
             {CreateValueLong(true), "NULL"},
             {nullptr, "NULL"},
         })
        EXPECT_EQ(db.rows("SELECT quote(?)", {value}), stored);

    // These are refused rather than stored altered: SQLite would turn NaN into NULL, and a lone
    // surrogate has no form in UTF-8. The whole amount 900e12 passes above, but not with a quarter
    // added.
    for (smart_ptr<I_Value> const& altered :
         {smart_ptr<I_Value>(toValue_double(NAN)), money(900e12 + 0.25), {toValue_text(u"\xD800")}})
        EXPECT_THROW(db.select("SELECT ?", {altered}), xValueError);
}

TEST(Sql, AFailedScriptLeavesNothingBehind)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a UNIQUE); INSERT INTO t VALUES (1)");
    // The third statement fails on the duplicate, so both the new table and the inserted 2 must go
    // again.
    EXPECT_THROW(db.execute("CREATE TABLE u (b); INSERT INTO t VALUES (2); INSERT INTO t VALUES (1)"),
                 xConstraintError);
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (2); INSERT INTO nowhere VALUES (1)"), xSyntaxOrAccessSQLError);
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (2); SELECT 'open"), xSQLParserError);
    // The number of values must match the markers of the whole script: here one value for two
    // markers, in the next call one value for none.
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (?); INSERT INTO t VALUES (?)", {toValue_long(2)}), xDynamicSQLError);
    EXPECT_THROW(db.execute("INSERT INTO t VALUES (2)", {toValue_long(2)}), xDynamicSQLError);
    // Asking for a cursor from a statement without rows is an error, and the insert must not take
    // effect either.
    EXPECT_THROW(db.select("INSERT INTO t VALUES (2)"), xCursorError);
    EXPECT_THROW(db.execute(" -- nothing"), xSQLParserError);

    EXPECT_EQ(db.rows("SELECT * FROM t"), "1");
    EXPECT_EQ(db->get_TableCount(), 1u);
    try {
        // By default SQLite reads an unknown name in double quotes as a string, which would hide a
        // misspelt column; here it has to fail.
        db.select("SELECT \"b\" FROM t");
        ADD_FAILURE();
    } catch (xException const& error) {
        EXPECT_NE(error.get_ErrorString().find(u"no such column: b"), -1);
    }
}

TEST(Sql, AScriptSharesItsValuesOutAndMayHoldTriggersAndTransactions)
{
    // The semicolons in the trigger's body, in its string and in the comment below must not split
    // the scripts.
    auto const db =
        TestDatabase::inMemory("CREATE TABLE t (a); CREATE TABLE log (a);"
                               "CREATE TRIGGER keep AFTER INSERT ON t BEGIN INSERT INTO log VALUES (';'); END;");
    // The values are dealt out in order: two go to the insert, the third to the delete. The result
    // 3 is 2 rows inserted plus 1 deleted, without the 2 rows that the trigger wrote.
    EXPECT_EQ(db.execute("INSERT INTO t VALUES (?), (?); /* ; */ DELETE FROM t WHERE a = ?;",
                         {toValue_long(1), toValue_long(2), toValue_long(1)}),
              3u);
    db.execute("BEGIN; CREATE TABLE u (b); INSERT INTO t VALUES (3)");
    auto const doomed = db->get_Table("u");
    db.execute("ROLLBACK");

    // The rollback also undid the row that the trigger logged for 3. One row in t times two in log
    // gives two rows of "2,;".
    EXPECT_EQ(db.rows("SELECT * FROM t, log"), "2,;;2,;");
    EXPECT_THROW(doomed->get_RecordCount(), xTableError);
}

TEST(Sql, AQueryTellsWhatItDid)
{
    auto const db = TestDatabase::inMemory();
    auto const created = db.sql->SqlQuery("CREATE TABLE t (a)");
    EXPECT_EQ(created->get_Flags(), EQueryFlags::kSchemaWasModified);
    // The statement succeeds but changes nothing, so it must not report a changed schema.
    EXPECT_EQ(db.sql->SqlQuery("CREATE TABLE IF NOT EXISTS t (a)")->get_Flags(), EQueryFlags::kNoQueryFlags);

    auto const inserted = db.sql->SqlQuery("INSERT INTO t VALUES (7), (8)");
    EXPECT_EQ(inserted->get_TypeEx(), EQueryResultEx::kULong);
    EXPECT_EQ(inserted->get_AsULong(), 2u);
    EXPECT_EQ(inserted->get_LastRecID(), 2u);
    EXPECT_EQ(inserted->get_Flags(), EQueryFlags::kDatabaseWasChanged);
    // A statement that touches no rows counts 0, not the 2 of the insert before it, and leaves the
    // last inserted RecID alone.
    EXPECT_EQ(db.execute("CREATE INDEX i ON t (a)"), 0u);
    EXPECT_EQ(db->get_LastInsertedRecID(), 2u);

    // A row beyond the RecIDs is still inserted and counted, but has no RecID to report.
    auto const beyond = db.sql->SqlQuery("INSERT INTO t (rowid, a) VALUES (4294967296, 9)");
    EXPECT_EQ(beyond->get_AsULong(), 1u);
    EXPECT_EQ(beyond->get_LastRecID(), 0u);
    EXPECT_EQ(beyond->get_Flags(), EQueryFlags::kDatabaseWasChanged);
    EXPECT_THROW(db->get_LastInsertedRecID(), xTableError);
    EXPECT_EQ(db.execute("DELETE FROM t WHERE a = 9"), 1u);

    auto const selected = db.sql->SqlQuery("SELECT a FROM t");
    EXPECT_EQ(selected->get_Flags(), EQueryFlags::kNoQueryFlags);
    EXPECT_EQ(test::records_of(*selected->get_AsCursor()), "7;8");
}

TEST(Statement, RunsAllRowsOrNoneAndCanBeUsedAgain)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a UNIQUE, b)");
    auto const insert = db.sql->CreateStatement("INSERT INTO t VALUES (?, ?)");
    smart_ptr<I_Value> const reused = toValue_long(1);
    insert->BindRow(test::bindings_of({reused, toValue_text("one")}));
    insert->AddBindRow();
    // The row added before must keep the 1 it was bound with, although the same value object is
    // changed and bound again.
    reused->put_Long(2);
    insert->BindValue(1, reused);
    // A null pointer of length 0 is bound as an empty binary value, not as NULL; X'' below
    // confirms it.
    insert->BindBinary(2, nullptr, 0);
    insert->AddBindRow();
    EXPECT_EQ(insert->SqlExecute(), 2u);

    insert->Init();
    // Only the first of two parameters is bound, so the row is incomplete and cannot run.
    // Parameters are numbered from 1, which makes both 0 and 3 invalid.
    insert->BindLLong(1, 3);
    EXPECT_THROW(insert->SqlExecute(), xDynamicSQLError);
    EXPECT_THROW(insert->BindNull(0), xDynamicSQLError);
    EXPECT_THROW(insert->BindNull(3), xDynamicSQLError);
    EXPECT_THROW(insert->BindRow(test::bindings_of({reused})), xDynamicSQLError);
    // Completes the row begun with 3, which the failed calls above have left in place.
    insert->BindDouble(2, 1.5);
    insert->AddBindRow();
    // True is stored as 1 and collides with the first record, so the row with 3 is undone too.
    // This row was never added with AddBindRow, yet it runs as the last one of the batch.
    insert->BindBoolean(1, true);
    insert->BindString(2, "taken");
    EXPECT_THROW(insert->SqlExecute(), xConstraintError);
    EXPECT_EQ(db.rows("SELECT a, quote(b) FROM t"), "1,'one';2,X''");

    // The batch outlives its failure: replacing the first value of the last row is enough to
    // insert (3, 1.5) and (4, taken).
    insert->BindLLong(1, 4);
    EXPECT_EQ(insert->SqlQueryEx(QueryResult::kWarnings)->get_AsULong(), 2u);
    EXPECT_EQ(db.rows("SELECT b FROM t WHERE a > 2"), "1.5;taken");
    EXPECT_THROW(db.sql->CreateStatement("SELECT 1; SELECT 2"), xSQLParserError);
}

TEST(Statement, FollowsTheSchemaAndJoinsTheRecordsOfItsRows)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3)");
    auto const select = db.sql->CreateStatement("SELECT * FROM t WHERE a = ?");
    select->BindLLong(1, 3);
    select->AddBindRow();
    select->BindLLong(1, 1);
    // The query runs once for each bound row, and the results are joined in the order of binding,
    // not in that of the table.
    EXPECT_EQ(test::records_of(*select->SqlSelect()), "3;1");
    db.execute("ALTER TABLE t ADD COLUMN b DEFAULT 'new'");
    // The statement was prepared when t had one column. The bound rows are still there, and the
    // new column shows up without a new statement.
    EXPECT_EQ(test::records_of(*select->SqlSelect()), "3,new;1,new");
    db->Close();
    EXPECT_THROW(select->SqlSelect(), xDBError);
}

TEST(Cursor, MovesThroughItsRecordsAndOutlivesItsDatabase)
{
    smart_ptr<I_Cursor> cursor;
    {
        auto const db = TestDatabase::inMemory(
            "CREATE TABLE t (day Date); INSERT INTO t VALUES ('2024-03-31'), (NULL), ('2025-01-02')");
        // This cursor is released at once, so it must no longer be counted two lines below.
        db.select("SELECT 1");
        cursor = db.select("SELECT day AS d, 7 FROM t");
        EXPECT_EQ(db.sql->get_CursorCount(), 1u);
        EXPECT_EQ(db.sql->get_Cursor(1), cursor.get());
        EXPECT_EQ(cursor->get_Field("D")->get_OriginalTableID(), db->get_Table("t")->get_ID());
        // From here on the cursor works without its database: all rows must already have been
        // read.
        db->Close();
    }
    auto const day = cursor->get_Field(1);
    EXPECT_EQ(cursor->get_OriginalTableName(1), "t");
    EXPECT_EQ(cursor->get_Position(), 1u);
    EXPECT_FALSE(cursor->PrevRecord());
    EXPECT_TRUE(cursor->get_BOF());
    EXPECT_FALSE(cursor->put_Position(4));
    EXPECT_TRUE(cursor->put_Position(3));
    // Moving past the last record sets EOF, but the fields go on showing that record, as the last
    // checks rely on.
    EXPECT_FALSE(cursor->NextRecordODBC());
    EXPECT_TRUE(cursor->get_EOF());
    EXPECT_FALSE(cursor->get_BOF());

    // Neither the cloned value nor the field may depend on the cursor, which is released next.
    smart_ptr<I_Value const> const value = std::as_const(*day).get_Value()->Clone();
    cursor = nullptr;
    EXPECT_EQ(text_of(day), "02/01/2025");
    EXPECT_EQ(value->get_String(), "02/01/2025");
}

TEST(Cursor, ShowsWhatDoesNotFitAFieldAsItIs)
{
    auto const db = TestDatabase::inMemory(
        "CREATE TABLE t (small Byte, day Date, code VarChar(2), any);"
        "INSERT INTO t VALUES (300, 'soon', 'longer', 1), (1.5, 5, x'41', 'one'), (7, NULL, 'ok', 2.5)");
    // SQLite does not enforce declared types, so 300 in a Byte or text in a Date can occur. Such
    // values are shown as they are, and the blob x'41' in a text column reads as A.
    EXPECT_EQ(db.rows("SELECT * FROM t"), "300,soon,longer,1;1.5,5,A,one;7,NULL,ok,2.5");

    auto const cursor = db.select("SELECT small, 1, 1.5, 'a', x'00ff', NULL FROM t");
    std::vector<uint32_t> types;
    for (I_Field const* const field : *cursor->get_Fields())
        types.push_back(field->get_Type());
    using namespace TypeCode;
    // The column small keeps its declared type although it holds 300 and 1.5. Expressions have no
    // declaration and take their type from the value; NULL becomes text.
    EXPECT_EQ(types, (std::vector{kByte, kLLong, kDouble, kText, kBLOB, kText}));
    EXPECT_EQ(query_interface<I_FldBlob>(cursor->get_Field(5))->get_DataSize(), 2u);
    EXPECT_FALSE(query_interface<I_FldBlob>(cursor->get_Field(4)));
}

TEST(Cursor, ReadsTextsOfAnyBytes)
{
    // ASCII, other characters, and bytes that are no UTF-8, which read as the replacement character; shorter texts
    // after longer ones, too.
    auto const db = TestDatabase::inMemory("CREATE TABLE t (a Text)");
    // The cast passes the bytes 41 FF 42 on as text. FF does not occur in UTF-8, so a single
    // U+FFFD stands between A and B.
    auto const cursor =
        db.select("SELECT 'plain text', 'ab', 'd\u00e9j\u00e0 \u65e5\u672c', CAST(x'41ff42' AS TEXT), ''");
    std::vector<std::u16string> texts;
    for (I_Field const* const field : *cursor->get_Fields())
        texts.emplace_back(field->get_Value()->get_String().view());
    EXPECT_EQ(texts,
              (std::vector<std::u16string>{u"plain text", u"ab", u"d\u00e9j\u00e0 \u65e5\u672c", u"A\uFFFDB", u""}));
}

TEST(Cursor, IsWritableOnlyWhereEachRowIsOneRecord)
{
    auto const db = TestDatabase::inMemory(
        "CREATE TABLE t (a); CREATE TABLE k (id INTEGER PRIMARY KEY, a); CREATE VIEW v AS SELECT * FROM k");
    // A query that cannot be written to still returns a cursor; only get_CanUpdate tells.
    auto const isWritable = [&](char const* query) {
        return db.select(query, {}, ELockType::kReadWrite)->get_CanUpdate();
    };
    // Both queries read one table and include its rowid, the second through id, which is an alias
    // of it as an INTEGER PRIMARY KEY. A subquery in WHERE does no harm.
    for (char const* query :
         {"SELECT rowid, a FROM t", "select *, a + 1 from main.k as x where a in (select a from t) order by a;"})
        EXPECT_TRUE(isWritable(query)) << query;
    // In turn: no rowid, a join, a union, a subquery among the results, a view, and groups of
    // several records.
    for (char const* query :
         {"SELECT a FROM t", "SELECT x.id, y.a FROM k x, k y", "SELECT * FROM k UNION ALL SELECT rowid, a FROM t",
          "SELECT id, (SELECT a FROM k) FROM k", "SELECT * FROM v", "SELECT id FROM k GROUP BY a"})
        EXPECT_FALSE(isWritable(query)) << query;

    db.execute("INSERT INTO k VALUES (1, 1)");
    // The query itself would qualify, but without kReadWrite the cursor stays read-only.
    auto const readOnly = db.select("SELECT * FROM k");
    EXPECT_THROW(readOnly->DropRecord(), xCursorError);
    EXPECT_EQ(readOnly->get_ErrorNumber(), xCursorError::kDefaultCode);
    EXPECT_THROW(readOnly->get_Field(1)->put_Name("other"), xFeatureError);
}

TEST(Cursor, WritesReachOnlyItsOwnRecords)
{
    auto const db = TestDatabase::inMemory(
        "CREATE TABLE t (a Long, b Text DEFAULT 'b'); INSERT INTO t (a) VALUES (1), (2), (3), (4), (5)");
    // Holds the records 5, 4, 3 and 2, in this order; record 1 is left out by the WHERE clause.
    auto const cursor = db.select("SELECT a, rowid FROM t WHERE a > 1 ORDER BY a DESC", {}, ELockType::kReadWrite);
    auto const a = cursor->get_Field("a");

    // Deletes record 5 and moves on to the next in the cursor's order, which is 4.
    cursor->DropRecord();
    EXPECT_EQ(cursor->get_RecID(), 4u);
    a->put_Value(toValue_long(40));
    cursor->UpdateRecord();
    a->put_Value(toValue_long(0));
    // Record 1 is in the set but not in the cursor, so it keeps its 1; only 2 and 3 become 0.
    cursor->UpdateAllRecords(test::set_of({1, 2, 3}));
    cursor->SetBlank();
    a->put_Value(toValue_long(9));
    // RecID 5 is free again, and SQLite gives out the highest rowid plus one. The cursor appends
    // the record regardless of its ORDER BY, and b, which it does not select, gets its default.
    EXPECT_EQ(cursor->AddRecord(), 5u);
    EXPECT_EQ(test::records_of(*cursor), "40,4;0,3;0,2;9,5");
    EXPECT_EQ(db.rows("SELECT * FROM t"), "1,b;0,b;0,b;40,b;9,b");

    // Deletes just the cursor's records, so record 1 remains in the table.
    cursor->DeleteAllRecords();
    EXPECT_EQ(cursor->get_Position(), 0u);
    EXPECT_EQ(db.rows("SELECT * FROM t"), "1,b");
}

} // namespace
} // namespace xeb::wsql
