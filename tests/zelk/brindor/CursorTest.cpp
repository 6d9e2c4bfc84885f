#include "zelk/brindor/Cursor.h"
#include "tests/zelk/brindor/brindor_testing.h"

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;

namespace {

char const* const PEOPLE = "CREATE TABLE people (id INTEGER PRIMARY KEY, name String TEXT); "
                           "INSERT INTO people (name) VALUES ('Ann'), ('Bob'), ('Cy')";

Any select(Any const& db, char const* query, char const* lock = "readonly")
{
    return call(db, "sqlSelect", query, "client", lock, "random");
}

} // namespace

TEST(Cursor, AnswersWhatItCanDoWhereItStandsAndWhatItWasBuiltFrom)
{
    Any const db = database_in_memory(PEOPLE);
    char const* const query = "SELECT id, name FROM people ORDER BY id";
    for (char const* lock : {"readonly", "readwrite"}) {
        Any const cursor = select(db, query, lock);
        EXPECT_EQ(get(cursor, "canInsert"), get(cursor, "canUpdate")) << lock;
        EXPECT_EQ(get(cursor, "isReadOnly"), std::string(lock) == "readonly") << lock;
        EXPECT_EQ(text_of(get(cursor, "query")), query);
        EXPECT_EQ(get(cursor, "error"), 0);
    }

    Any const cursor = select(db, query);
    EXPECT_EQ(get(cursor, "originalTablesCount"), 1);
    EXPECT_EQ(text_of(call(cursor, "originalTableName", 1)), "people");
    EXPECT_EQ(text_of(call(cursor, "originalTableName", 2)), "");
    EXPECT_EQ(get(cursor, "position"), 1);
    ASSERT_TRUE(cursor.setPropertyValue("position", 3).has_value());
    EXPECT_EQ(get(cursor, "position"), 3);
    EXPECT_EQ(call(call(cursor, "field", "name"), "value"), "Cy");
    EXPECT_EQ(call(cursor, "firstRecordODBC"), true);
    EXPECT_EQ(get(cursor, "position"), 1);
    EXPECT_EQ(call(cursor, "lastRecordODBC"), true);
    EXPECT_EQ(call(cursor, "nextRecordODBC"), false);
    EXPECT_EQ(get(get(cursor, "table"), "recordCount"), 3);
}

TEST(Cursor, OffersNoneOfTheTablesSchemaOrMaintenanceMembers)
{
    Any const cursor = select(database_in_memory(PEOPLE), "SELECT name FROM people");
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
    ASSERT_TRUE(cursor.setPropertyValue("position", 2).has_value());
    call(cursor, "dropRecord");
    Any const left = select(db, "SELECT name FROM people ORDER BY id");
    EXPECT_EQ(get(left, "recordCount"), 2);
    EXPECT_EQ(call(call(left, "field", "name"), "value"), "Ann");
    call(left, "nextRecord");
    EXPECT_EQ(call(call(left, "field", "name"), "value"), "Cy");

    Any const readOnly = select(db, "SELECT id FROM people");
    EXPECT_TRUE(call_method(readOnly, "dropRecord").is_error());
    EXPECT_EQ(get(select(db, "SELECT id FROM people"), "recordCount"), 2);
}
