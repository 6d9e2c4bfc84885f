/*
 * Exercises database cursors as scripts and C++ code see them: as sequences of records, as movable
 * positions in a result, and as wrappers around a kernel cursor. The tests open small in-memory
 * databases, select from them, and compare records by their text form. Reading a record moves the
 * cursor, so many tests read one record, move on, and check the earlier one again. The later tests
 * reach beneath the interface and exchange, replace or empty the box that holds the kernel
 * pointer, to check that members follow what the box holds now.
 */
#include "zelk/brindor/Cursor.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Boxed_Generic.h"

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;

namespace {

// The ids are left out, so the integer primary key numbers the rows 1 to 3. Ordered by id, a
// record's id is therefore equal to its position.
char const* const PEOPLE = "CREATE TABLE people (id INTEGER PRIMARY KEY, name String TEXT); "
                           "INSERT INTO people (name) VALUES ('Ann'), ('Bob'), ('Cy')";

Any select(Any const& db, char const* query, char const* lock = "readonly")
{
    return call(db, "sqlSelect", query, "client", lock, "random");
}

/// A record as "key=value" pairs in the map's order, such as "0=1 'id'=1 1='Ann' 'name'='Ann'".
std::string shown(Any const& record)
{
    // A value that is not a map becomes text with its error message, so a failed comparison shows
    // the reason instead of throwing.
    auto const map = I_Map_Generic::cast(record);
    if (!map.has_value())
        return "<not a map: " + error_message(record) + ">";
    std::string text;
    // A field is entered under its index and then under its name, which is why a value appears
    // twice in the text.
    for (Any const& key : map.unwrap().keys().unwrap()) {
        Any const value = map.unwrap().get(key).unwrap();
        text += (text.empty() ? "" : " ") + display(key).toStdString() + "=" + display(value).toStdString();
    }
    return text;
}

} // namespace

TEST(Cursor, ReadsEachRecordAsAMapByIndexAndByNameThatKeepsItsValuesWhenTheCursorMoves)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT id, name FROM people ORDER BY id");
    Any const first = call(cursor, "at", 0);
    EXPECT_EQ(shown(first), "0=1 'id'=1 1='Ann' 'name'='Ann'");
    auto const map = I_Map_Generic::cast(first).unwrap();
    // Both keys lead to one value object, not to two equal ones.
    EXPECT_TRUE(same_object(map.get(Any(1)).unwrap(), map.get(Any("name")).unwrap()));

    // A negative index counts from the end: -1 + 3 gives index 2, which is position 3, as
    // positions start at 1.
    EXPECT_EQ(shown(call(cursor, "at", -1)), "0=3 'id'=3 1='Cy' 'name'='Cy'");
    EXPECT_EQ(get(cursor, "position"), 3);
    EXPECT_EQ(shown(first), "0=1 'id'=1 1='Ann' 'name'='Ann'");

    Any const fallback = HashMap<Union<Integer, String>, Any>();
    // Indices 3 and -4 lie just outside the three records, and INT64_MIN is the extreme to which
    // the length is added. 4294967297 is 2^32 + 1, which would become the valid index 1 if it were
    // cut to 32 bits.
    for (int64_t const outside : {int64_t{3}, int64_t{-4}, int64_t{100}, INT64_MIN, int64_t{4294967297}}) {
        // The fallback comes back as the same object, and the failed read leaves the cursor at
        // position 3.
        EXPECT_TRUE(same_object(call(cursor, "atOr", outside, fallback), fallback)) << outside;
        EXPECT_EQ(get(cursor, "position"), 3) << outside;
    }
    EXPECT_EQ(shown(call(cursor, "atOr", -3, fallback)), "0=1 'id'=1 1='Ann' 'name'='Ann'");
    // The message names the index after the length was added, so -4 is reported as -4 + 3 = -1,
    // while indices that are not negative appear as given.
    for (auto const& [outside, message] : {std::pair{int64_t{3}, "[Cursor:at] Index out of range: 3."},
                                           {-4, "[Cursor:at] Index out of range: -1."},
                                           {4294967297, "[Cursor:at] Index out of range: 4294967297."}}) {
        EXPECT_EQ(error_message(call_method(cursor, "at", outside)), message);
        EXPECT_EQ(get(cursor, "position"), 1) << outside;
    }
}

TEST(Cursor, NamesTheFieldsOfEachRecordAsItsOwnCursorDoes)
{
    Any const db = database_in_memory(PEOPLE);
    Any const byId = select(db, "SELECT id, name FROM people ORDER BY id");
    // This query gives the name column the name "id" and shifts the others, so field names
    // remembered from the other cursor would label its values wrongly. Ann comes first whether the
    // order follows the id column or the alias.
    Any const swapped = select(db, "SELECT name AS id, id AS other, name AS \"\u00e9\" FROM people ORDER BY id");
    EXPECT_EQ(shown(call(byId, "at", 0)), "0=1 'id'=1 1='Ann' 'name'='Ann'");
    EXPECT_EQ(shown(call(swapped, "at", 0)), "0='Ann' 'id'='Ann' 1=1 'other'=1 2='Ann' '\u00e9'='Ann'");
    // Going back to the first cursor checks that reading the second did not leave its names
    // behind.
    EXPECT_EQ(shown(call(byId, "at", 1)), "0=2 'id'=2 1='Bob' 'name'='Bob'");
}

TEST(Cursor, IsASequenceOfItsRecordsForScriptsAndForRangeLoops)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT name, id * 2 AS twice FROM people ORDER BY id");
    EXPECT_EQ(I_Sequence_Generic::cast(cursor).unwrap().length().unwrap(), 3);

    std::vector<std::string> byScript;
    Any const iterator = call(cursor, "iter");
    // The script iterator signals its end by an error from "next", so the loop stops at the first
    // error.
    for (auto next = call_method(iterator, "next"); !next.is_error(); next = call_method(iterator, "next"))
        byScript.push_back(shown(next.unwrap()));
    std::vector<std::string> byLoop;
    for (auto const& record : brindor::Cursor::cast(cursor).unwrap())
        byLoop.push_back(shown(record));
    std::vector<std::string> const expected{"0='Ann' 'name'='Ann' 1=2 'twice'=2", "0='Bob' 'name'='Bob' 1=4 'twice'=4",
                                            "0='Cy' 'name'='Cy' 1=6 'twice'=6"};
    EXPECT_EQ(byScript, expected);
    EXPECT_EQ(byLoop, expected);

    // A result without records must still act as a sequence: its length is 0, collecting it gives
    // an empty list, and even index 0 is out of range.
    Any const empty = select(db, "SELECT name FROM people WHERE id > 10");
    EXPECT_EQ(I_Sequence_Generic::cast(empty).unwrap().length().unwrap(), 0);
    EXPECT_EQ(get(call(empty, "collect"), "__length__"), 0);
    EXPECT_THAT(error_message(call_method(empty, "at", 0)), HasSubstr("Index out of range: 0."));
}

TEST(Cursor, KeepsTheFirstFieldOfANameAndEntersAnUnnamedOneByIndexOnly)
{
    Any const db = database_in_memory("CREATE TABLE a (id, x); CREATE TABLE b (id, y); "
                                      "INSERT INTO a VALUES (1, 'a'); INSERT INTO b VALUES (2, NULL)");
    // Fields 0 and 1 are both called "id". The name keeps the value of the first, 1, and the
    // second can be reached by index 1. The NULL in y still gets its entries, shown as none.
    EXPECT_EQ(shown(call(select(db, "SELECT a.id, b.id, b.y FROM a, b"), "at", 0)), "0=1 'id'=1 1=2 2=none 'y'=none");
}

TEST(Cursor, AnswersWhatItCanDoWhereItStandsAndWhatItWasBuiltFrom)
{
    Any const db = database_in_memory(PEOPLE);
    char const* const query = "SELECT id, name FROM people ORDER BY id";
    for (char const* lock : {"readonly", "readwrite"}) {
        Any const cursor = select(db, query, lock);
        // The two answers are compared with each other, so this holds for both lock types without
        // fixing what either allows.
        EXPECT_EQ(get(cursor, "canInsert"), get(cursor, "canUpdate")) << lock;
        EXPECT_EQ(get(cursor, "isReadOnly"), std::string(lock) == "readonly") << lock;
        EXPECT_EQ(text_of(get(cursor, "query")), query);
        EXPECT_EQ(get(cursor, "error"), 0);
    }

    Any const cursor = select(db, query);
    // Original tables are counted from 1, so the single table of this query is number 1.
    EXPECT_EQ(get(cursor, "originalTablesCount"), 1);
    EXPECT_EQ(text_of(call(cursor, "originalTableName", 1)), "people");
    EXPECT_EQ(text_of(call(cursor, "originalTableName", 2)), "");
    EXPECT_EQ(get(cursor, "position"), 1);
    // Setting the position moves the cursor, and field values are read from the record it then
    // stands on: position 3 is Cy.
    ASSERT_TRUE(cursor.setPropertyValue("position", 3).has_value());
    EXPECT_EQ(get(cursor, "position"), 3);
    EXPECT_EQ(call(call(cursor, "field", "name"), "value"), "Cy");
    EXPECT_EQ(call(cursor, "firstRecordODBC"), true);
    EXPECT_EQ(get(cursor, "position"), 1);
    EXPECT_EQ(call(cursor, "lastRecordODBC"), true);
    // From the last record there is no next one, and the move reports this as false, not as an
    // error.
    EXPECT_EQ(call(cursor, "nextRecordODBC"), false);
    EXPECT_EQ(get(get(cursor, "table"), "recordCount"), 3);
}

TEST(Cursor, OffersNoneOfTheTablesSchemaOrMaintenanceMembers)
{
    Any const cursor = select(database_in_memory(PEOPLE), "SELECT name FROM people");
    // These members belong to tables, and a cursor must not offer them to scripts, although it
    // shares others with a table, such as recordCount below.
    for (char const* method : {"compact", "createKeyValue", "defragment", "diagnose", "dropField", "dropKeyValue",
                               "keyValue", "keyValueByID", "link", "reindex", "repair"})
        EXPECT_FALSE(method_of(cursor, method).has_value()) << method;
    for (char const* property : {"forceRead", "indexChanges", "isSystem", "isTemporary", "linkCount", "links",
                                 "keyValueCount", "maxRecordCount", "size"})
        EXPECT_TRUE(cursor.propertyValue(property).is_error()) << property;
    EXPECT_EQ(get(cursor, "recordCount"), 3);
}

TEST(Cursor, DropsItsCurrentRecordFromTheTable)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT id, name FROM people ORDER BY id", "readwrite");
    ASSERT_EQ(get(cursor, "canDelete"), true);
    // Position 2 is Bob, so the rows left in the table are Ann and Cy.
    ASSERT_TRUE(cursor.setPropertyValue("position", 2).has_value());
    call(cursor, "dropRecord");
    // A new select reads the table itself, so the check does not depend on how the cursor shows
    // its own dropped record.
    Any const left = select(db, "SELECT name FROM people ORDER BY id");
    EXPECT_EQ(get(left, "recordCount"), 2);
    EXPECT_EQ(call(call(left, "field", "name"), "value"), "Ann");
    call(left, "nextRecord");
    EXPECT_EQ(call(call(left, "field", "name"), "value"), "Cy");

    Any const readOnly = select(db, "SELECT id FROM people");
    // The refusal must also leave the table alone, which the count of 2 confirms.
    EXPECT_TRUE(call_method(readOnly, "dropRecord").is_error());
    EXPECT_EQ(get(select(db, "SELECT id FROM people"), "recordCount"), 2);
}

TEST(Cursor, KeepsAnArrayOfARecordWhenTheCursorMovesOn)
{
    Any const db = database_in_memory("CREATE TABLE t (n INTEGER, l ARRAY)");
    char const* const insert = "INSERT INTO t VALUES (?, ?)";
    // The inner list is bound as a single value for the array column, while the outer one supplies
    // the two markers.
    call(db, "sqlExecute", insert, List<Any>{Any(1), List<Any>{Any(1), Any(2)}});
    call(db, "sqlExecute", insert, List<Any>{Any(2), List<Any>{Any(3)}});
    Any const cursor = call(db, "sqlSelect", "SELECT n, l FROM t ORDER BY n");
    Any const first = I_Map_Generic::cast(item(cursor, 0)).unwrap().get(String("l")).unwrap();
    ASSERT_TRUE(brindor::ValueArray::cast(first).has_value()) << first;
    // Reading the second record moves the cursor off the first. The first array is displayed only
    // after this, so a view into the current record would show [3].
    Any const second = I_Map_Generic::cast(item(cursor, 1)).unwrap().get(String("l")).unwrap();
    EXPECT_EQ(text_of(call(first, "__display__")), "[1, 2]");
    EXPECT_EQ(text_of(call(second, "__display__")), "[3]");
}

TEST(Cursor, KeepsItsKernelCursorInItsTablesBoxSoThatSwappingTheBoxesExchangesItOnEveryMember)
{
    Any const db = database_in_memory(PEOPLE);
    Any const left = select(db, "SELECT id, name FROM people ORDER BY id");
    Any const right = select(db, "SELECT id, name FROM people WHERE id > 1 ORDER BY id DESC");
    // The two cursors now differ in position, record count and current name, so after a swap each
    // of these tells which kernel cursor answers.
    ASSERT_TRUE(left.setPropertyValue("position", 2).has_value());
    auto const kernel_of = [](Any const& cursor) { return brindor::Cursor::cast(cursor).unwrap().getCursorPtr(); };
    auto const box_of = [](Any const& cursor) {
        return Boxed_Generic::cast(cursor.fieldValue("_table").unwrap()).unwrap();
    };
    xeb::smart_ptr<xeb::wsql::I_Cursor> const leftKernel = kernel_of(left);
    xeb::smart_ptr<xeb::wsql::I_Cursor> const rightKernel = kernel_of(right);
    // The cursor and table pointers lead to the same kernel object, so one field is enough for
    // both views.
    EXPECT_EQ(brindor::Cursor::cast(left).unwrap().getTablePtr(), leftKernel);
    // The one field is the Table's.
    auto const& type = brindor::Cursor::getClass();
    EXPECT_EQ(type.definedFields().length(), 1);
    EXPECT_TRUE(is_same(type.definingClassOfField(brindor::Table::$_table).unwrap(), brindor::Table::getClass()));

    // Swapping a box with itself must keep its pointer and not empty it.
    ASSERT_TRUE(box_of(left).swap(box_of(left)).has_value());
    EXPECT_EQ(kernel_of(left), leftKernel);
    ASSERT_TRUE(box_of(left).swap(box_of(right)).has_value());
    struct Case {
        Any const& cursor;
        xeb::smart_ptr<xeb::wsql::I_Cursor> kernel;
        uint32_t position, records;
        char const* name;
    };
    // The position belongs to the kernel cursor and travels with it. The left cursor now stands on
    // the first of two records, Cy, as its query sorts ids downwards, and the right one on the
    // second of three, Bob.
    for (auto const& [cursor, kernel, position, records, name] :
         {Case{left, rightKernel, 1, 2, "Cy"}, Case{right, leftKernel, 2, 3, "Bob"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(kernel_of(cursor), kernel);
        EXPECT_EQ(brindor::Cursor::cast(cursor).unwrap().getTablePtr(), kernel);
        EXPECT_EQ(get(cursor, "position"), position);
        EXPECT_EQ(get(cursor, "recordCount"), records);
        EXPECT_EQ(get(cursor, "__length__"), records);
        EXPECT_EQ(call(call(cursor, "field", "name"), "value"), name);
    }
}

TEST(Cursor, TellsACursorsBoxFromAPlainTablesAfreshAfterEachAssignmentOrSwap)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT id FROM people ORDER BY id");
    Any const table = call(db, "table", "people");
    // This is the box itself, not a copy of its pointer, so it can be put back into the field
    // later and swapped in place.
    Any const cursorBox = cursor.fieldValue("_table").unwrap();
    auto const refused = HasSubstr("Unable to cast the source object: <xeb::smart_ptr<xeb::I_Table> ");
    auto const boxed = [](Any const& value) { return Boxed_Generic::cast(value).unwrap(); };
    // Every round reads a cursor first, so that what the last read learnt of a kernel cursor is at hand.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(shown(call(cursor, "at", 1)), "0=2 'id'=2");
        // The field accepts the table's box, and the mismatch shows when a member needs a kernel
        // cursor.
        ASSERT_TRUE(cursor.setFieldValue("_table", table.fieldValue("_table").unwrap()).has_value());
        EXPECT_THAT(error_message(call_method(cursor, "at", 0)), refused);
        EXPECT_THAT(error_message(cursor.propertyValue("position")), refused);
        ASSERT_TRUE(cursor.setFieldValue("_table", cursorBox).has_value());
        EXPECT_EQ(shown(call(cursor, "at", 2)), "0=3 'id'=3");
        // Swapped, the table's box holds the kernel cursor and the cursor's the plain table.
        ASSERT_TRUE(boxed(cursorBox).swap(boxed(table.fieldValue("_table").unwrap())).has_value());
        EXPECT_THAT(error_message(call_method(cursor, "at", 0)), refused);
        // The plain table now works through the kernel cursor, which selects the same three
        // people, so its count stays 3.
        EXPECT_EQ(get(table, "recordCount"), 3);
        ASSERT_TRUE(boxed(cursorBox).swap(boxed(table.fieldValue("_table").unwrap())).has_value());
        // The last successful read left the kernel cursor at position 3, and the refused reads and
        // both swaps must not have moved it.
        EXPECT_EQ(get(cursor, "position"), 3);
    }
}

TEST(Cursor, AnErrorInPlaceOfItsBoxIsTheResultAlsoBehindPrototypes)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT id FROM people ORDER BY id");
    // A field's write takes no Error as its value, but its slot may hold one all the same.
    for (Any const& failure : {Any(Error("gone")), instance_over(instance_over(Error("gone")))}) {
        // Writing the slot by its index goes past the checks of an ordinary field write.
        internal::set_slot_value(cursor, brindor::Cursor::$_kernel.index, failure);
        for (char const* method : {"dropRecord", "firstRecordODBC"})
            EXPECT_EQ(error_message(call_method(cursor, method)), "gone") << method;
        EXPECT_EQ(error_message(cursor.propertyValue("position")), "gone");
    }
}

TEST(Cursor, RefusesAPlainTablesBoxAsItsCursorAndIsAnEmptyPointerWithout)
{
    Any const db = database_in_memory(PEOPLE);
    Any const cursor = select(db, "SELECT id FROM people ORDER BY id");
    Any const tableBox = call(db, "table", "people").fieldValue("_table").unwrap();
    ASSERT_TRUE(cursor.setFieldValue("_table", tableBox).has_value());
    // The message names both the type wanted, a kernel cursor, and the type found in the box, a
    // kernel table.
    auto const refused = HasSubstr("[Result<xeb::smart_ptr<xeb::wsql::I_Cursor>>] Unable to cast the source object: "
                                   "<xeb::smart_ptr<xeb::I_Table> ");
    for (char const* method : {"dropRecord", "firstRecordODBC"})
        EXPECT_THAT(error_message(call_method(cursor, method)), refused) << method;
    EXPECT_THAT(error_message(call_method(cursor, "at", 0)), refused);
    EXPECT_THAT(error_message(cursor.propertyValue("position")), refused);
    // Scripts receive the mismatch as an error result, while C++ callers of the pointer getter
    // receive it as an exception.
    EXPECT_THROW(brindor::Cursor::cast(cursor).unwrap().getCursorPtr(), Error);
    EXPECT_EQ(get(call(db, "table", "people"), "recordCount"), 3);

    // A null pointer is a different case from a wrong box: members answer "Empty pointer." instead
    // of a failed cast.
    Any const empty = brindor::Cursor(nullptr);
    for (char const* method : {"dropRecord", "firstRecordODBC"})
        EXPECT_EQ(error_message(call_method(empty, method)), "Empty pointer.") << method;
    EXPECT_EQ(error_message(call_method(empty, "at", 0)), "Empty pointer.");
    EXPECT_EQ(error_message(empty.propertyValue("position")), "Empty pointer.");
    EXPECT_EQ(error_message(empty.propertyValue("recordCount")), "Empty pointer.");
}
