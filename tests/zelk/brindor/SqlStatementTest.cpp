/*
 * Exercises prepared statements: values are bound by row or by position, gathered into one or more
 * rows and sent with a single run. The tests that store unusual values write to a file and let
 * Python read it, so the stored form is checked by a second reader and not only by the code that
 * wrote it. Others check that a failed bind leaves earlier rows intact, and that selecting and
 * querying give a cursor and a query result.
 */
#include "zelk/brindor/SqlStatement.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "tests/zelk/collections/script_collections.h"
#include "zelk/brindor/Cursor.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/VALUE_TYPE.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Time.h"

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;

TEST(SqlStatement, BindsSeveralRowsForOneRunAndIsRunAgainWithNewValues)
{
    ::test::TemporaryFolder folder;
    std::string const path = folder / "rows.wdb";
    Any const db = database_created(path, "CREATE TABLE t (a, b)");
    Any const insert = call(db, "createStatement", "INSERT INTO t VALUES (?, ?)");
    EXPECT_EQ(text_of(get(insert, "query")), "INSERT INTO t VALUES (?, ?)");
    EXPECT_TRUE(brindor::Database::cast(get(insert, "database")).has_value());

    // `bind` fills a whole row from a list, and addBindRow starts the next one, so one run inserts
    // two rows and answers 2. An empty Any is stored as NULL.
    call(insert, "bind", List<Any>{Any(1), Any("one")});
    call(insert, "addBindRow");
    call(insert, "bind", List<Any>{Any(2), Any()});
    EXPECT_EQ(call(insert, "sqlExecute"), 2);

    // Drops the values of the previous run before new ones are bound. Positions count from 1 in
    // the single-value calls.
    call(insert, "init");
    // The smallest and largest 64-bit integers show that numbers do not pass through a
    // floating-point form, which could not hold them exactly.
    call(insert, "bindInt", 1, INT64_MIN);
    call(insert, "bindString", 2, u"\U0001F600 é");
    call(insert, "addBindRow");
    call(insert, "bindInt", 1, INT64_MAX);
    call(insert, "bindString", 2, "");
    call(insert, "addBindRow");
    call(insert, "bindDouble", 1, 0.1);
    call(insert, "bindBool", 2, true);
    call(insert, "addBindRow");
    call(insert, "bindNull", 1);
    call(insert, "bindValue", 2, brindor::Value::tryFrom(Any(7)).unwrap());
    EXPECT_EQ(call(insert, "sqlExecute"), 4);

    call(insert, "init");
    // The length is given explicitly because the bytes contain a NUL; all three have to arrive, as
    // X'610062'.
    call(insert, "bindBinary", 1, ByteArray(std::string_view("a\0b", 3)));
    call(insert, "bindBinary", 2, ByteArray());
    EXPECT_EQ(call(insert, "sqlExecute"), 1);
    // The file is closed here before another process reads it.
    call(db, "close");

    // The boolean true comes back as 1, and the emoji and the accented letter are compared as
    // their UTF-8 bytes.
    EXPECT_EQ(python_rows(path, "SELECT quote(a), quote(b) FROM t"),
              "1,'one';2,NULL;-9223372036854775808,'\xF0\x9F\x98\x80 \xC3\xA9';9223372036854775807,'';0.1,1;NULL,7;"
              "X'610062',X''");
}

TEST(SqlStatement, BindsNothingOfARowWithAnItemThatIsNoValue)
{
    Any const db = database_in_memory("CREATE TABLE t (a, b)");
    Any const insert = call(db, "createStatement", "INSERT INTO t VALUES (?, ?)");
    // This complete row is the one that has to survive the failed calls below.
    call(insert, "bind", List<Any>{Any(1), Any(2)});
    // The first item, 3, is valid, so this shows that the row is refused as a whole and not bound
    // up to the faulty item.
    EXPECT_EQ(error_message(call_method(insert, "bind", List<Any>{Any(3), Error("no value")})), "no value");
    EXPECT_EQ(error_message(call_method(insert, "bind", List<Any>{Any(3), HashSet<Integer>{}})), "Empty pointer.");
    EXPECT_THAT(error_message(call_method(insert, "bind", 5)), HasSubstr("I_Iterable"));
    // An iterator that fails part-way: its Error is the result, and the row is not bound short.
    Any const failing = scripted_iterable({Any(3), Error("iterator failed")});
    EXPECT_EQ(error_message(call_method(insert, "bind", failing)), "iterator failed");
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "INSERT INTO t VALUES (?, ?)", failing)), "iterator failed");
    EXPECT_EQ(call(insert, "sqlExecute"), 1);
    // The two counts belong together: the row with b = 2 is there, and it is the only one, so no 3
    // from a failed bind was written.
    EXPECT_EQ(get(call(db, "sqlSelect", "SELECT a FROM t WHERE b = 2"), "recordCount"), 1);
    EXPECT_EQ(get(call(db, "sqlSelect", "SELECT a FROM t"), "recordCount"), 1);
}

TEST(SqlStatement, SelectsAndQueriesWithTheDefaultCursorOptions)
{
    Any const db = database_in_memory("CREATE TABLE t (a); INSERT INTO t VALUES (1), (2), (3)");
    Any const select = call(db, "createStatement", "SELECT a FROM t WHERE a >= ? ORDER BY a");
    // With the bound 2, the condition a >= ? matches 2 and 3 of the three rows.
    call(select, "bindInt", 1, 2);
    Any const cursor = call(select, "sqlSelect");
    ASSERT_TRUE(brindor::Cursor::cast(cursor).has_value());
    EXPECT_EQ(get(cursor, "recordCount"), 2);
    EXPECT_EQ(get(cursor, "isReadOnly"), true);

    Any const result = call(select, "sqlQuery");
    ASSERT_TRUE(brindor::QueryResult::cast(result).has_value());
    EXPECT_TRUE(brindor::QueryResult::cast(call(select, "sqlQueryEx", 0)).has_value());

    Any const unbound = call(db, "createStatement", "SELECT a FROM t WHERE a = ?");
    // Running with a parameter that was never bound is an error and not a search for NULL.
    EXPECT_TRUE(call_method(unbound, "sqlSelect").is_error());

    Any const empty = brindor::SqlStatement(nullptr);
    EXPECT_EQ(error_message(call_method(empty, "sqlExecute")), "Empty pointer.");
    EXPECT_EQ(error_message(empty.propertyValue("query")), "Empty pointer.");
}

TEST(SqlStatement, StoresDatesTimesJsonAndListsAsPythonReadsThemAndReadsThemBack)
{
    ::test::TemporaryFolder folder;
    std::string const path = folder / "kinds.wdb";
    Any const db = database_created(path, "CREATE TABLE t (d DATE, t TIME, dt DATETIME, j JSON, l BLOB)");
    Date const leapDay(2024, 2, 29);
    // The last argument counts nanoseconds: 999'000'000 are the 999000 microseconds that Python
    // reads below.
    Time const time(13, 45, 30, 999'000'000);
    DateTime const moment(leapDay, Time(10, 20, 30, 250'000'000));
    HashMap<String, Any> const map;
    map.set(String("A"), List<Any>{Any(1), Any(u"\U0001F600")}).unwrap();
    // A list inside a list, so that the stored bytes have to keep the nesting as well as the
    // items.
    List<Any> const nested{List<Any>{Any(1), Any(2)}, Any(3)};
    EXPECT_EQ(
        call(db, "sqlExecute", "INSERT INTO t VALUES (?, ?, ?, ?, ?)", List<Any>{leapDay, time, moment, map, nested}),
        1);

    // The columns of the record are looked up by index from 0, unlike the positions of bound
    // values.
    Any const record = item(call(db, "sqlSelect", "SELECT d, t, dt, j, l FROM t"), 0);
    for (auto [index, expected] : {std::pair<int, Any>{0, leapDay}, {1, time}, {2, moment}})
        EXPECT_EQ(I_Map_Generic::cast(record).unwrap().get(Integer(index)).unwrap(), expected) << index;
    // The list is stored as the bytes of an array value, which an array value takes back.
    auto const array = brindor::ValueArray(brindor::VALUE_TYPE(brindor::VALUE_TYPE::Variant));
    EXPECT_TRUE(array.setBytes(ByteArray::cast(I_Map_Generic::cast(record).unwrap().get(Integer(4)).unwrap()).unwrap())
                    .has_value());
    EXPECT_EQ(text_of(call(array, "__display__")), "[<ValueArray [1, 2]>, 3]");
    call(db, "close");

    // Python parses each text with its own ISO and JSON readers. A failed assert ends the script
    // before it prints "ok", so the comparison of the output fails too. The doubled backslash
    // leaves the escape for Python to decode.
    std::string const script =
        "import datetime, json, sqlite3, sys\n"
        "d, t, dt, j = sqlite3.connect(sys.argv[1]).execute('SELECT d, t, dt, j FROM t').fetchone()\n"
        "assert datetime.date.fromisoformat(d) == datetime.date(2024, 2, 29), d\n"
        "assert datetime.time.fromisoformat(t) == datetime.time(13, 45, 30, 999000), t\n"
        "assert datetime.datetime.fromisoformat(dt) == datetime.datetime(2024, 2, 29, 10, 20, 30, 250000), dt\n"
        "assert json.loads(j) == {'A': [1, '\\U0001F600']}, j\n"
        "print('ok')";
    EXPECT_EQ(::test::ChildProcess({::test::python(), "-c", script, path}).finish(), "ok\n");
}
