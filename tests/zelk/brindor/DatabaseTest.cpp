/*
 * Exercises the database class and its module, from creating a file through bound SQL to closing
 * and removing it. Most tests call members by name, as a script does, and check either the result
 * or the text of the error. Others go down to kernel pointers, to show that a refused call changed
 * nothing or that wrappers made apart share one kernel object. Server mode and the current
 * database are kept per thread, so tests that set them must leave the main thread as they found
 * it. The closing tests cover how boxes around kernel pointers compare, hash and display, also
 * while another thread assigns them.
 */
#include "zelk/brindor/Database.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Interfaces/I_Table.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/support/ChildProcess.h"
#include "tests/zelk/brindor/DatabaseWithoutSql.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/DATE_FORMAT.h"
#include "zelk/brindor/QueryResult.h"
#include "zelk/brindor/SqlStatement.h"
#include "zelk/brindor/Value.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_boxed_base.h"

#include <atomic>
#include <filesystem>
#include <thread>

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

// Reads the count from the kernel, so that a check does not rely on the script properties under
// test.
uint32_t records_in(Any const& db, char const* table)
{
    return brindor::Database::cast(db).unwrap().getDatabasePtr()->get_Table(table)->get_RecordCount();
}

} // namespace

TEST(Database, IsCreatedFilledThroughBoundSqlReopenedAndThrownOut)
{
    ::test::TemporaryFolder folder;
    // The quote in the file name shows whether the path survives wherever it is put into quoted
    // text.
    std::string const path = folder / "it's.wdb";
    Any const db = database_created(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, name String TEXT, score Double)");
    EXPECT_EQ(call(db, "sqlExecute", "INSERT INTO t (name, score) VALUES (?, ?)", List<Any>{Any("Zoë"), Any(2.5)}), 1);
    // The bindings fill the markers from left to right across both rows: ("007", true), then
    // (none, -3). The result is the number of rows added.
    EXPECT_EQ(call(db, "sqlExecute", "INSERT INTO t (name, score) VALUES (?, ?), (?, ?)",
                   List<Any>{Any("007"), Any(true), Any(), Any(int64_t{-3})}),
              2);
    // The database is closed before another program reads its file.
    call(db, "close");
    // The text column keeps the zeros of "007", the Double column stores true as 1.0 and -3 as
    // -3.0, and none becomes NULL.
    EXPECT_EQ(python_rows(path, "SELECT * FROM t"), "1,Zoë,2.5;2,007,1.0;3,NULL,-3.0");

    // An instance made for an existing path still has to be opened before use.
    Any const again = database_at(path);
    call(again, "open");
    EXPECT_EQ(get(again, "tableCount"), 1);
    EXPECT_EQ(text_of(get(item(get(again, "tables"), 0), "name")), "t");
    EXPECT_EQ(text_of(get(get(again, "location"), "path")), path);
    // Throwing the database out deletes its files, so nothing may stay behind in the folder.
    call(again, "throwOut");
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST(Database, ModuleHoldsItsClassesFunctionAndProperties)
{
    for (char const* name : {"Database",
                             "Location",
                             "Table",
                             "Field",
                             "Link",
                             "KeyValue",
                             "Type",
                             "CURSOR_DIRECTION",
                             "CURSOR_LOCATION",
                             "DATE_FORMAT",
                             "DB_MODE",
                             "DUMP_DATA",
                             "DUMP_TYPE",
                             "LOCK_TYPE",
                             "OS_TYPE",
                             "STORAGE_TYPE",
                             "VERBOSE_LEVEL",
                             "TABLE_KIND",
                             "FIELD_TYPE",
                             "VALUE_ACCESS",
                             "LINK_KIND",
                             "ON_DELETION",
                             "ON_UPDATE",
                             "RECURSION_DIRECTION",
                             "KEYVALUE_KIND",
                             "KEYVALUE_ATTRIBUTES",
                             "TYPE_CATEGORY"})
        EXPECT_TRUE(Class_Generic::cast(module_member(name)).has_value()) << name;
    EXPECT_TRUE(find_module("brindor").unwrap().propertyValue("RowSetArray").is_error());

    EXPECT_EQ(I_HasDoc::cast(module_member("Database")).unwrap().doc().toStdString(),
              "Interface that defines specific API to work with a database.");
    EXPECT_EQ(I_HasDoc::cast(module_member("STORAGE_TYPE")).unwrap().doc().toStdString(),
              "Storage types to create database and tables.");
    EXPECT_THAT(text_of(module_member("doc")), StartsWith("BrindorDB is a powerful, object-relational database"));
    // No database is current on this thread here. This relies on other tests not leaving one set.
    EXPECT_FALSE(internal::object_of(module_member("database")));
    EXPECT_TRUE(I_Callable_Generic::cast(module_member("throwException")).has_value());
}

TEST(Database, EveryMemberOfAnEmptyInstanceSaysEmptyPointer)
{
    // An instance may wrap a null kernel pointer. Methods and properties then return an error,
    // while the C++ getter throws one.
    brindor::Database const db{xeb::smart_ptr<xeb::I_Database>()};
    EXPECT_EQ(error_message(call_method(db, "flush")), "Empty pointer.");
    EXPECT_EQ(error_message(db.propertyValue("isOpen")), "Empty pointer.");
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "SELECT 1")), "Empty pointer.");
    EXPECT_THROW(db.getDatabasePtr(), Error);
}

TEST(Database, WithoutAnSqlSideItServesItsSchemaAndRefusesOnlySql)
{
    Any const real = database_in_memory("CREATE TABLE t (a); INSERT INTO t VALUES (1)");
    // The wrapper passes work on to the real kernel database but has no SQL side, so changes made
    // through it can be seen in the real one.
    brindor::Database const db{xeb::smart_ptr<xeb::I_Database>(
        new xeb::test::DatabaseWithoutSql(brindor::Database::cast(real).unwrap().getDatabasePtr()))};

    try {
        db.getSqlDatabasePtr();
        // Reached only when nothing was thrown, so a getter that returns quietly fails the test
        // too.
        ADD_FAILURE() << "an SQL side was found";
    } catch (Error const& error) {
        EXPECT_EQ(error.message(), "Empty pointer.");
    }
    EXPECT_EQ(error_message(call_method(db, "sqlSelect", "SELECT a FROM t")), "Empty pointer.");
    EXPECT_EQ(error_message(call_method(db, "sqlQuery", "DELETE FROM t")), "Empty pointer.");
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "DELETE FROM t", List<Any>{})), "Empty pointer.");
    EXPECT_EQ(error_message(call_method(db, "createStatement", "DELETE FROM t")), "Empty pointer.");
    EXPECT_EQ(error_message(call_method(db, "cursor", 1)), "Empty pointer.");
    EXPECT_EQ(error_message(db.propertyValue("cursorCount")), "Empty pointer.");
    // The deletions above were refused before they reached the real database, so its row is still
    // there.
    EXPECT_EQ(records_in(real, "t"), 1u);

    EXPECT_EQ(get(db, "isOpen"), true);
    EXPECT_EQ(get(db, "tableCount"), 1);
    EXPECT_EQ(get(call(db, "table", "t"), "recordCount"), 1);
    // Schema work does not need SQL: the table created through the wrapper shows up in the real
    // database and in the wrapper's own list.
    call(db, "createTable", "u");
    EXPECT_EQ(get(real, "tableCount"), 2);
    EXPECT_EQ(text_of(get(item(get(db, "tables"), 1), "name")), "u");
    EXPECT_EQ(item(call(db, "diagnose"), 0), true);
}

TEST(Database, AnArgumentOfAnotherClassOrAnErrorNeverReachesTheKernel)
{
    Any const db = database_in_memory("CREATE TABLE t (a)");
    Any const table = call(db, "table", "t");
    // A database passed where a table is wanted is refused by its type, and the message names the
    // type expected.
    EXPECT_THAT(error_message(call_method(db, "dropTable", db)), HasSubstr("Table"));
    // An error passed as an argument comes back as the result of the call, with its message
    // unchanged.
    EXPECT_EQ(error_message(call_method(db, "dropTable", Error("held back"))), "held back");
    EXPECT_EQ(get(db, "tableCount"), 1);
    call(db, "dropTable", table);
    EXPECT_EQ(get(db, "tableCount"), 0);
}

TEST(Database, BindingsStopAtAnErrorOrAnItemWithoutAKernelValue)
{
    Any const db = database_in_memory("CREATE TABLE t (a, b)");
    char const* const insert = "INSERT INTO t VALUES (?, ?)";
    // The first binding is valid, but the error in the second stops the call before the statement
    // runs.
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", insert, List<Any>{Any(1), Error("not a value")})),
              "not a value");
    // A set has no kernel value to bind, which is reported as an empty pointer.
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", insert, List<Any>{Any(1), HashSet<Integer>{}})),
              "Empty pointer.");
    EXPECT_THAT(error_message(call_method(db, "sqlExecute", insert, 5)), HasSubstr("I_Iterable"));
    // None of the three refused calls may have added a row. The same statement then works once its
    // second binding is none, which is bound as a missing value.
    EXPECT_EQ(records_in(db, "t"), 0u);
    EXPECT_EQ(call(db, "sqlExecute", insert, List<Any>{Any(1), Any()}), 1);
    EXPECT_EQ(records_in(db, "t"), 1u);
}

TEST(Database, KernelFailuresAreUnhandledUntilATranslatorKnowsThem)
{
    Any const db = database_in_memory();
    auto const throwException = I_Callable_Generic::cast(module_member("throwException")).unwrap();
    EXPECT_EQ(error_message(throwException(0x50123, "boom")), "Unhandled exception.");
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "SELEC 1")), "Unhandled exception.");
    // The code must fit UInt32, so -1 fails while the arguments are converted and no kernel
    // exception is thrown.
    EXPECT_THAT(error_message(throwException(-1, "boom")), HasSubstr("UInt32"));

    // A translator stays for the life of the process: it is registered once, and knows the kernel's failures only
    // while the test says so, so that the test finds none at its start however often it runs.
    static std::atomic<bool> translating = false;
    static bool const registered = [] {
        register_exception_handler([](std::function<void()> const& rethrow) {
            // While switched off, the handler lets the exception escape from rethrow, so it
            // behaves as if it did not know the failure.
            if (!translating) {
                rethrow();
                return;
            }
            try {
                // Only xUserError is caught here. Other exceptions pass through and stay unhandled
                // by this translator.
                rethrow();
            } catch (xeb::wsql::xUserError const& error) {
                throw Error(
                    String("xUserError {}: {}").arg(error.get_ErrorCode(), brindor::String(error.get_ErrorString())));
            }
        });
        return true;
    }();
    translating = registered;
    // The code is printed in decimal: 0x50123 is 5 * 65536 + 291 = 327971.
    EXPECT_EQ(error_message(throwException(0x50123, "boom")), "xUserError 327971: boom");
    // The SQL syntax error is not an xUserError, so it stays unhandled even while the translator
    // is switched on.
    EXPECT_EQ(error_message(call_method(db, "sqlExecute", "SELEC 1")), "Unhandled exception.");
    // The handler remains registered, so it is switched off again for the tests that follow and
    // for repeated runs.
    translating = false;
}

TEST(Database, EnumArgumentsTakeAConstantANumberOrANameInAnyCase)
{
    Any const db = database_in_memory();
    Any const ymd = constant("DATE_FORMAT", "YMD");
    for (Any const& format : {ymd, Any(2), Any("ymd"), Any("YMD")}) {
        // Each round starts from another format, so a setter that does nothing cannot pass on the
        // value of the round before.
        ASSERT_TRUE(db.setPropertyValue("dateFormat", constant("DATE_FORMAT", "MDY")).has_value());
        EXPECT_TRUE(db.setPropertyValue("dateFormat", format).has_value()) << format;
        // Whichever way the format was given, reading it back yields the one constant object, not
        // an equal copy.
        EXPECT_TRUE(same_object(get(db, "dateFormat"), ymd)) << format;
    }
    // A refused argument is named as it was given, also a number that no constant has.
    for (auto const& [wrong, shown] : {std::pair{Any(7), "7"}, {Any("yyyy"), "'yyyy'"}})
        EXPECT_THAT(error_message(db.setPropertyValue("dateFormat", wrong)),
                    HasSubstr(std::string("Expected argument of type 'DATE_FORMAT' but got '") + shown + "' instead."))
            << wrong;

    // Diagnose returns a pair: whether the database is sound, and a report. The first call names
    // its level by text and the second relies on the default.
    auto const [isSound, report] = std::pair(item(call(db, "diagnose", "low"), 0), item(call(db, "diagnose"), 1));
    EXPECT_EQ(isSound, true);
    EXPECT_TRUE(String::cast(report).has_value());
}

TEST(Database, SeparatorsAreOneUnitEachWay)
{
    Any const db = database_in_memory();
    // Only the first unit of a longer text is kept, so "-/" reads back as "-".
    for (auto [given, read] : {std::pair{".", "."}, {"-/", "-"}})
        EXPECT_EQ(text_of(db.setPropertyValue("dateSep", given).has_value() ? get(db, "dateSep") : Any()), read);
    ASSERT_TRUE(db.setPropertyValue("timeSep", "").has_value());
    EXPECT_EQ(String::cast(get(db, "timeSep")).unwrap().toStdU16String(), std::u16string(1, u'\0'));
}

TEST(Database, ServerModeRefusesLocalWorkOnItsOwnThreadOnly)
{
    Any const db = database_in_memory();
    auto const databaseClass = Class_Generic::cast(module_member("Database")).unwrap();
    // The mode applies to the calling thread, so the calls below are refused although the database
    // was opened before.
    brindor::Database::setServerMode(true);
    std::string const refusal = "Unable to use this method on a server.";
    EXPECT_EQ(error_message(databaseClass(constant("STORAGE_TYPE", "RAM"))), refusal);
    for (char const* method : {"open", "create", "close"})
        EXPECT_EQ(error_message(call_method(db, method)), refusal) << method;
    EXPECT_EQ(error_message(call_method(db, "cloneDB", "/nowhere/copy.wdb", false)), refusal);
    EXPECT_EQ(error_message(db.setPropertyValue("mode", 1)), refusal);
    // The argument is converted before the server check: 99 is no mode and gets the type error,
    // while the valid mode 1 gets the refusal.
    EXPECT_THAT(error_message(db.setPropertyValue("mode", 99)),
                HasSubstr("Expected argument of type 'DB_MODE' but got '99' instead."));
    EXPECT_EQ(error_message(db.setPropertyValue("location", "/nowhere/db.wdb")), refusal);
    EXPECT_EQ(get(db, "isOpen"), true);

    // Another thread is not in server mode, so it can close the same database that this thread may
    // not.
    std::thread([&] {
        EXPECT_FALSE(brindor::Database::isServerMode());
        call(db, "close");
    }).join();
    EXPECT_EQ(get(db, "isOpen"), false);
    // Later tests run on this thread and create databases, which would be refused if the mode
    // stayed on.
    brindor::Database::setServerMode(false);
}

TEST(Database, TheCurrentDatabaseIsPerThreadAndGoesWithItsLastReference)
{
    {
        Any const db = database_in_memory();
        // Being current does not keep a database alive. Once the block ends and the last reference
        // goes, the current database is gone as well.
        brindor::Database::setCurrentDatabase(brindor::Database::cast(db));
        EXPECT_TRUE(same_object(module_member("database"), db));
        // A new thread starts without a current database, whatever this one has set.
        std::thread([] { EXPECT_FALSE(brindor::Database::currentDatabase().has_value()); }).join();
    }
    EXPECT_FALSE(brindor::Database::currentDatabase().has_value());
    EXPECT_FALSE(internal::object_of(module_member("database")));
}

TEST(Database, ListsAndLookupsGiveNewInstancesThatOutliveTheDatabase)
{
    Any table;
    {
        Any const db = database_in_memory("CREATE TABLE t (a); CREATE TABLE u (b)");
        Any const first = get(db, "tables");
        Any const second = get(db, "tables");
        EXPECT_FALSE(same_object(first, second));
        EXPECT_EQ(I_Sequence_Generic::cast(first).unwrap().size(), 2u);
        // Kept beyond the block to show that a table still answers after the last script reference
        // to its database has gone.
        table = call(db, "table", "u");
        EXPECT_FALSE(same_object(table, call(db, "table", "u")));
        // Looking up an unknown name is not an error in itself. It gives a table around an empty
        // pointer, which fails when a member is used.
        EXPECT_EQ(error_message(call(db, "table", "nothing").propertyValue("name")), "Empty pointer.");
    }
    EXPECT_EQ(text_of(get(table, "name")), "u");
}

TEST(Database, SelectsGiveCursorsThatMoveAndReadAsTables)
{
    Any const db = database_in_memory("CREATE TABLE t (a Long, b String TEXT); "
                                      "INSERT INTO t VALUES (1, 'one'), (2, 'two'), (3, 'three')");
    // The bound 1 leaves the rows with a = 2 and a = 3, so the cursor starts on "two".
    Any const cursor = call(db, "sqlSelect", "SELECT a, b FROM t WHERE a > ? ORDER BY a", "client", "readonly",
                            "random", List<Any>{Any(1)});
    EXPECT_EQ(get(cursor, "recordCount"), 2);
    EXPECT_EQ(call(call(cursor, "field", "b"), "value"), "two");
    EXPECT_EQ(call(cursor, "nextRecord"), true);
    // Fields are counted from 1 here, so field 1 is a, which is 3 in the second record.
    EXPECT_EQ(call(call(cursor, "field", 1), "value"), 3);
    // The database counts the cursor held above, and its cursors are numbered from 1 as well.
    EXPECT_EQ(get(db, "cursorCount"), 1);
    EXPECT_EQ(get(call(db, "cursor", 1), "recordCount"), 2);
    // The error for a member that a cursor does not offer names the missing member.
    EXPECT_THAT(error_message(call_method(cursor, "compact")), HasSubstr("compact"));

    Any const defaults = call(db, "sqlSelect", "SELECT b FROM t");
    EXPECT_EQ(get(defaults, "recordCount"), 3);
    EXPECT_TRUE(brindor::QueryResult::cast(call(db, "sqlQuery", "DELETE FROM t WHERE a = 1")).has_value());
    EXPECT_TRUE(brindor::SqlStatement::cast(call(db, "createStatement", "SELECT 1")).has_value());
    EXPECT_EQ(error_message(call_method(db, "sqlSelect", "SELECT ?", "client", "readonly", "random",
                                        List<Any>{Error("no value")})),
              "no value");
}

TEST(Database, MembersCarryTheirParameterNamesTypesAndDefaults)
{
    Any const db = database_in_memory();
    // These texts are what a script sees, so renaming a parameter or changing a default shows up
    // here. Enum defaults are printed as their numbers.
    for (auto [method, signature] :
         {std::pair{"createTable", "( self: Self, name: String, tableKind: TABLE_KIND = 0, storage: STORAGE_TYPE = 0, "
                                   "tableStructure: UInt32 = 1 ) -> Table"},
          {"sqlExecute", "( self: Self, query: String, bindings: I_Iterable<Any> | None = none ) -> UInt32"},
          {"diagnose", "( self: Self, level: VERBOSE_LEVEL = 2 ) -> Tuple<Boolean, String>"},
          {"keyValue", "( self: Self, name: String ) -> KeyValue"}}) {
        auto const found = method_of(db, method);
        ASSERT_TRUE(found.has_value()) << method;
        EXPECT_EQ(found.unwrap().signature().toString(Signature::Format::WITH_DEFAULTS), signature);
    }
    EXPECT_EQ(I_HasDoc::cast(method_of(db, "compact").unwrap()).unwrap().doc(), "Compact the database.");
}

TEST(Database, AKernelNumberThatNoConstantHasComesBackNameless)
{
    // kUnknown has no constant of its own, yet its conversion must give a DATE_FORMAT that keeps
    // the number, so nothing is lost on the way back to the kernel.
    for (auto format : {xeb::EDateFormat::kUnknown, xeb::EDateFormat::kDMY}) {
        Any const result = conversion<xeb::EDateFormat>::to(format);
        auto const constant = brindor::DATE_FORMAT::cast(result);
        ASSERT_TRUE(constant.has_value());
        EXPECT_EQ(constant.unwrap().value(), static_cast<int64_t>(format));
        EXPECT_EQ(text_of(get(result, "name")), format == xeb::EDateFormat::kDMY ? "DMY" : "");
    }
}

TEST(Database, AHostMayDescribeATableBeforeStartingTheSystem)
{
    // The check needs a process in which nothing has used the database yet. Other tests in this
    // process may have started the system already, so a child process does it.
    EXPECT_EQ(::test::ChildProcess({FIRST_USE}).finish(), "described\n");
}

TEST(Database, BoxesMadeApartOverOneKernelObjectCompareEqualAndAreTheSameValue)
{
    Any const first = database_in_memory();
    Any const second = database_in_memory();
    auto const database_box = [](Any const& db) { return db.fieldValue("_db").unwrap(); };
    auto const value_box = [](brindor::Value const& value) { return value.fieldValue("_value").unwrap(); };
    // Both values hold true, so if boxes were compared by content they would be equal. The
    // expected difference shows that the kernel object decides.
    xeb::smart_ptr<xeb::I_Value> const value(xeb::CreateValueLLong(true));
    xeb::smart_ptr<xeb::I_Value> const otherValue(xeb::CreateValueLLong(true));
    // Raw pointers are ordered by address, and the addresses change from run to run, so the
    // expected order is worked out here.
    int32_t const pointerOrder = value.get() < otherValue.get() ? internal::ORDER_LESS : internal::ORDER_GREATER;
    struct Case {
        char const* kind;
        Any a, sameAsA, other;
        int32_t otherOrder;
    };
    // In each case the first two boxes are made separately around one pointer. Boxes of smart
    // pointers to different objects are unordered, while raw pointers have an order.
    for (auto const& [kind, a, sameAsA, other, otherOrder] : {
             Case{"database", database_box(first),
                  database_box(brindor::Database(brindor::Database::cast(first).unwrap().getDatabasePtr())),
                  database_box(second), internal::ORDER_UNORDERED},
             {"value", value_box(brindor::Value(value)), value_box(brindor::Value(value)),
              value_box(brindor::Value(otherValue)), internal::ORDER_UNORDERED},
             {"raw value", Boxed<xeb::I_Value*>(value.get()), Boxed<xeb::I_Value*>(value.get()),
              Boxed<xeb::I_Value*>(otherValue.get()), pointerOrder},
         }) {
        EXPECT_EQ(internal::compare_objects_value(a, sameAsA), internal::ORDER_EQUAL) << kind;
        EXPECT_EQ(internal::compare_objects_value(a, a), internal::ORDER_EQUAL) << kind;
        EXPECT_EQ(internal::compare_objects_value(a, other), otherOrder) << kind;
        EXPECT_TRUE(a == sameAsA) << kind;
        EXPECT_FALSE(a == other) << kind;
        EXPECT_TRUE(is_same(a, sameAsA)) << kind;
        EXPECT_TRUE(raw_is_same(a, sameAsA)) << kind;
        EXPECT_TRUE(is_same(a, a)) << kind;
        EXPECT_FALSE(is_same(a, other)) << kind;
        // The hash is the type tag and does not depend on the pointer. Equal boxes therefore hash
        // alike, but so do different ones, and comparison has to tell them apart.
        EXPECT_EQ(internal::hash_of_value(a), static_cast<uint64_t>(internal::ObjectType::BOXED)) << kind;
        // Shown by where the box keeps its pointer, so two boxes of one kernel object show apart.
        auto const shown = [](Any const& box) {
            auto const address =
                reinterpret_cast<intptr_t>(internal::unchecked_cast<Boxed_Generic>(box).toRawPointerUnsafe());
            return std::string("<") + internal::object_as<internal::object_value_boxed_base>(box).native_type_name() +
                   " " + String::fromInteger(address, 16).toStdString() + ">";
        };
        EXPECT_EQ(display(a).toStdString(), shown(a)) << kind;
        EXPECT_NE(display(a).toStdString(), display(sameAsA).toStdString()) << kind;
    }
}

TEST(Database, BoxesCompareByTheirKernelObjectWhileOthersAssignThem)
{
    using Box = brindor::Database::Box;
    Any const first = database_in_memory();
    Any const second = database_in_memory();
    auto const box_of = [](Any const& db) { return Box::cast(db.fieldValue("_db").unwrap()).unwrap(); };
    Box const a = box_of(first);
    Box const b = box_of(second);

    // Boxes of their own, so that the databases keep theirs.
    Box const left(a.value());
    Box const right(b.value());
    std::atomic<bool> done = false;
    // Round 0 assigns left to right, so from then on both boxes hold the first database, and the
    // later rounds assign equal pointers while the main thread reads.
    std::thread writer([&] {
        for (int round = 0; round < 2000; ++round)
            EXPECT_TRUE((round % 2 ? left.assignFrom(right) : right.assignFrom(left)).has_value());
        done = true;
    });
    while (!done) {
        // The two comparisons look at the boxes at different moments and may disagree, so they are
        // not checked against each other.
        bool const equal = left == right;
        int32_t const order = internal::compare_objects_value(left, right);
        // Unordered is possible until the first assignment has been made, and equal after it. No
        // other order may appear while a box is being written.
        EXPECT_TRUE(order == internal::ORDER_EQUAL || order == internal::ORDER_UNORDERED) << order << equal;
    }
    // The final comparison waits for the writer to finish, so it sees the boxes at rest.
    writer.join();
    EXPECT_TRUE(left == right);
}
