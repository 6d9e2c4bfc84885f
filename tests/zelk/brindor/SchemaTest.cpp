/*
 * Covers the parts of a database schema that scripts reach: links between tables, key-value
 * stores, types and locations. The link tests change records through the link or through deletion
 * policies and then read the rows back with SQL sent straight to the kernel database, so the check
 * does not rest on the code under test. The key-value test writes to a file, closes the database
 * and reads through a second one. The other tests work on in-memory databases or on location
 * objects alone.
 */
#include "XEB/publ/Sql/I_Cursor.h"
#include "XEB/publ/Storage/Location.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/FIELD_TYPE.h"
#include "zelk/brindor/Location.h"
#include "zelk/brindor/RowSet.h"
#include "zelk/brindor/Value.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/List.h"
#include "zelk/modules/coerce.h"

using namespace zelk;
using namespace zelk::test;
using Items = std::vector<uint32_t>;

namespace {

Items items_of(Any const& set)
{
    return ::test::items_of(brindor::RowSet::cast(set).unwrap().getRowSetPtr());
}

// Stores take a Value object and no plain one, so the tests wrap numbers and texts first; the
// unwrap ends the test if no conversion exists.
Any value_of(Any const& plain)
{
    return brindor::Value::tryFrom(plain).unwrap();
}

// Gives each test its own database, so one test can delete records without disturbing the next.
// The members are initialised in the order of their declaration, and `db` has to stay first
// because the others are fetched from it.
class Link : public testing::Test {
protected:
    Any const db = database_in_memory(TEAMS_AND_PLAYERS);
    Any const team = call(db, "table", "team");
    Any const player = call(db, "table", "player");
    Any const link = call(db, "link", "plays");
    Any const up = constant("RECURSION_DIRECTION", "FromChildToParent");

    /// The rows that SQL gives, as "1,a;2,b".
    std::string rows(char const* query) const
    {
        // Uses the kernel's own select rather than the script-facing `sqlSelect`. FirstRecord
        // answers false for no rows, so the loop then gives an empty text.
        auto const found = brindor::Database::cast(db).unwrap().getSqlDatabasePtr()->SqlSelect(xeb::String(query));
        std::string text;
        for (bool more = found->FirstRecord(); more; more = found->NextRecord()) {
            // Columns count from 1, so the last one is get_FieldCount() itself.
            for (uint16_t column = 1; column <= found->get_FieldCount(); ++column)
                text += (column > 1 ? "," : "") + ::test::text_of(found->get_Field(column));
            text += ";";
        }
        return text;
    }
};

} // namespace

TEST_F(Link, SearchesMatchAJoinInBothDirections)
{
    EXPECT_TRUE(same_object(get(link, "kind"), constant("LINK_KIND", "RdbRelation")));
    EXPECT_EQ(text_of(get(call(link, "table", 1), "name")), "team");
    EXPECT_EQ(call(link, "isBetween", player, team), true);
    // Three of the four players have a team; their team codes are a, b, a and NULL.
    EXPECT_EQ(get(link, "count"), 3);
    EXPECT_EQ(rows("SELECT player.rowid FROM player JOIN team ON player.team = team.code WHERE team.rowid = 1"),
              "1;3;");
    EXPECT_EQ(items_of(call(link, "findLinked", 1, team, player, up)), (Items{1, 3}));
    EXPECT_EQ(items_of(call(link, "findLinked", 3, player, team)), Items{1});
    // Team 3 is absent because no player refers to it yet.
    EXPECT_EQ(items_of(call(link, "findAllLinked", player, team)), (Items{1, 2}));
    // The direction may also be given as the constant's name, and the case of its letters does not
    // matter.
    EXPECT_EQ(call(link, "countLinked", 1, team, player, "fromchildtoparent"), 2);
    EXPECT_EQ(items_of(call(link, "findLinkedAsBitSet", brindor::RowSet(::test::set_of({3, 2})), team, player)),
              Items{2});
    EXPECT_EQ(call(link, "isLinked", 1, 3), true);
    EXPECT_EQ(call(link, "isLinked", 2, 3), false);
}

TEST_F(Link, RecordsAreLinkedAndUnlinkedBothWays)
{
    // The steps build on one another. Linking team 3 gives player 4 the code c. Unlinking 1 and 1
    // clears player 1, and unlinking team 1 as a whole clears player 3, which leaves NULL, b,
    // NULL, c.
    call(link, "linkRecords", 3, 4);
    EXPECT_EQ(call(link, "isLinked", 3, 4), true);
    call(link, "unlinkRecords", 1, 1);
    call(link, "unlinkRecords", 1, team);
    EXPECT_EQ(rows("SELECT team FROM player ORDER BY rowid"), "NULL;b;NULL;c;");
    // Here the record is a child, so the direction is given explicitly; player 4 loses its team c.
    call(link, "unlinkRecords", 4, player, up);
    EXPECT_EQ(rows("SELECT team FROM player ORDER BY rowid"), "NULL;b;NULL;NULL;");
    EXPECT_THAT(error_message(call_method(link, "unlinkRecords", "x", "y")), testing::HasSubstr("overload"));
}

TEST_F(Link, PoliciesTakeEffect)
{
    // Before a policy is set, a team that still has players cannot be deleted, and the attempt
    // fails without changing the rows that the steps below start from.
    EXPECT_EQ(call(link, "isDeletionAllowedFor", team, 1), false);
    EXPECT_EQ(error_message(call_method(team, "deleteRecord", 1)), "Unhandled exception.");

    ASSERT_TRUE(link.setPropertyValue("onDelete", constant("ON_DELETION", "SetNull")).has_value());
    EXPECT_TRUE(same_object(get(link, "onDelete"), constant("ON_DELETION", "SetNull")));
    // Team 2 has the code b, so only player 2 is set to NULL.
    call(team, "deleteRecord", 2);
    EXPECT_EQ(rows("SELECT team FROM player ORDER BY rowid"), "a;NULL;a;NULL;");

    ASSERT_TRUE(link.setPropertyValue("onDelete", "cascade").has_value());
    // Team 1 has the code a, so players 1 and 3 are deleted with it. The two rows left are players
    // 2 and 4, both without a team.
    call(team, "deleteRecord", 1);
    EXPECT_EQ(rows("SELECT team FROM player ORDER BY rowid"), "NULL;NULL;");

    ASSERT_TRUE(link.setPropertyValue("onUpdate", constant("ON_UPDATE", "Cascade")).has_value());
    // Team 3 is the only one left, so the new player refers to c and has to follow its change to
    // z.
    call(db, "sqlExecute", "INSERT INTO player VALUES ('c'); UPDATE team SET code = 'z' WHERE code = 'c'");
    EXPECT_EQ(rows("SELECT team FROM player ORDER BY rowid"), "NULL;NULL;z;");
}

TEST(SelfLink, DirectionTellsParentsFromChildren)
{
    // The table refers to itself, so naming the two tables cannot tell which side is meant. Node 2
    // has parent 1 and child 3: without a direction the search gives the child, and with
    // FromChildToParent the parent.
    Any const db = database_in_memory("CREATE TABLE node (id INTEGER PRIMARY KEY, parent INTEGER CONSTRAINT tree "
                                      "REFERENCES node (id)); INSERT INTO node VALUES (1, NULL), (2, 1), (3, 2)");
    Any const node = call(db, "table", "node");
    Any const link = call(db, "link", "tree");
    EXPECT_EQ(items_of(call(link, "findLinked", 2, node, node)), Items{3});
    EXPECT_EQ(items_of(call(link, "findLinked", 2, node, node, constant("RECURSION_DIRECTION", "FromChildToParent"))),
              Items{1});
}

TEST(KeyValue, StoresOfEachOwnerSurviveReopeningWithTextAndStructuredKeys)
{
    ::test::TemporaryFolder folder;
    std::string const path = folder / "pairs.wdb";
    {
        Any const db = database_created(
            path, "CREATE TABLE t (id INTEGER PRIMARY KEY, up INTEGER CONSTRAINT l REFERENCES t (id))");
        call(call(db, "createKeyValue", "plain"), "insert", "k", value_of(1));
        // The key has two typed parts, and its text form separates them with a bar: 7 for the Long
        // and seven for the String.
        Any const structured = call(db, "createKeyValueWithKey", "structured", "Long, String");
        call(structured, "insert", "7|seven", value_of("x"));
        // A second insert under an existing key fails and keeps the first value, which is why "x"
        // is read back below.
        EXPECT_EQ(error_message(call_method(structured, "insert", "7|seven", value_of("y"))), "Unhandled exception.");
        // The table and the link each own a store with the same name. The values 2 and 3 differ so
        // that a mix-up of the owners would show after reopening.
        call(call(call(db, "table", "t"), "createKeyValue", "own"), "insert", "k", value_of(2));
        call(call(call(db, "link", "l"), "createKeyValue", "own"), "insert", "k", value_of(3));
        Any const typed =
            call(db, "createKeyValueWithKey", "typed",
                 List<brindor::FIELD_TYPE>({brindor::FIELD_TYPE::Long, brindor::FIELD_TYPE::String}).iter());
        EXPECT_EQ(I_Sequence_Generic::cast(get(typed, "keyStructure")).unwrap().size(), 2u);
        // Closed before the same file is opened again, so that what follows is read from the file
        // and not from this database's memory.
        call(db, "close");
    }
    Any const db = database_at(path);
    call(db, "open");
    auto const read = [](Any const& store, Any const& key) {
        return brindor::Value::cast(call(store, "get", key)).unwrap().asString().toStdString();
    };
    EXPECT_EQ(read(call(db, "keyValue", "plain"), "k"), "1");
    EXPECT_EQ(read(call(db, "keyValue", "plain"), value_of("k")), "1");
    EXPECT_EQ(read(call(db, "keyValue", "structured"), "7|seven"), "x");
    EXPECT_EQ(read(call(call(db, "table", "t"), "keyValue", "own"), "k"), "2");
    EXPECT_EQ(read(call(call(db, "link", "l"), "keyValue", "own"), "k"), "3");
    Any const missing = call(call(db, "keyValue", "plain"), "get", "nothing");
    // A key that does not exist gives a Value that is null, not an error.
    EXPECT_TRUE(brindor::Value::cast(missing).unwrap().getValuePtr()->get_IsNull());
    EXPECT_EQ(get(call(db, "keyValue", "plain"), "pairCount"), 1);
    EXPECT_EQ(call(call(db, "keyValue", "plain"), "delete", "k"), true);
    // Counts plain, structured and typed; the two stores named "own" belong to the table and the
    // link and are not included.
    EXPECT_EQ(get(db, "keyValueCount"), 3);
}

TEST(Type, KeepsCategoryBaseDerivedTypesAndAGrowingTimestamp)
{
    Any const db = database_in_memory();
    Any const base = call(db, "createType", "Base", constant("TYPE_CATEGORY", "String"));
    Any const derived = call(db, "createType", "Derived", "string");
    auto const stamp = [&] { return Integer::cast(get(base, "timestamp")).unwrap().value(); };
    int64_t const before = stamp();
    // The relation is registered from both sides, because the checks below read the base from one
    // type and the derived list from the other.
    call(derived, "registerBaseType", base);
    call(base, "registerDerivedType", derived);
    EXPECT_GT(stamp(), before);
    EXPECT_TRUE(same_object(get(base, "category"), constant("TYPE_CATEGORY", "String")));
    EXPECT_EQ(text_of(get(get(derived, "baseType"), "name")), "Base");
    Any const derivedTypes = get(base, "derivedTypes");
    ASSERT_EQ(I_Sequence_Generic::cast(derivedTypes).unwrap().size(), 1u);
    EXPECT_EQ(get(db, "typeCount"), 2);
    call(db, "dropType", call(db, "type", "Derived"));
    EXPECT_EQ(get(db, "typeCount"), 1);
}

TEST(Location, APathServesWhereALocationIsDeclaredAndConvertsBack)
{
    auto const location = Class_Generic::cast(module_member("Location")).unwrap()("/home/user/db.wdb");
    EXPECT_EQ(get(location, "isUndefined"), false);
    EXPECT_EQ(text_of(get(location, "path")), "/home/user/db.wdb");
    // The path of a directory ends with a slash, and childLocation appends the name to it without
    // doubling the slash.
    EXPECT_EQ(text_of(get(get(location, "parentDirectory"), "path")), "/home/user/");
    EXPECT_EQ(text_of(get(call(get(location, "parentDirectory"), "childLocation", "x.wdb"), "path")),
              "/home/user/x.wdb");
    EXPECT_EQ(String::cast(coerce(location, String::getType()).unwrap()).unwrap(), "/home/user/db.wdb");

    Any const copy = call(location, "clone");
    // Changing the clone must not reach the original, so the two may not share one kernel
    // location.
    ASSERT_TRUE(copy.setPropertyValue("path", "/elsewhere").has_value());
    EXPECT_EQ(text_of(get(location, "path")), "/home/user/db.wdb");

    Any const db = database_in_memory();
    EXPECT_THAT(error_message(db.setPropertyValue("location", 5)), testing::HasSubstr("Location"));
    EXPECT_FALSE(brindor::Location::tryFrom(5).has_value());
    // tryFrom converts plain values such as a path; an object that already is a Location gets no
    // result from it.
    EXPECT_FALSE(brindor::Location::tryFrom(location).has_value());
}

TEST(Location, AnEmptyOrUndefinedOneHasEmptyTexts)
{
    // Two cases have to be kept apart: a wrapper around a null pointer, whose path is an error,
    // and a wrapper around an existing but undefined kernel location, whose path can be read.
    brindor::Location const empty{xeb::smart_ptr<xeb::I_Location>()};
    EXPECT_EQ(error_message(empty.propertyValue("path")), "Empty pointer.");
    EXPECT_EQ(text_of(call(empty, "__display__")), "null");
    EXPECT_EQ(String::cast(coerce(empty, String::getType()).unwrap()).unwrap(), "");

    Any const undefined = brindor::Location(xeb::make_smart<xeb::Location>());
    EXPECT_EQ(get(undefined, "isUndefined"), true);
    EXPECT_EQ(text_of(get(undefined, "path")), "");
    EXPECT_EQ(get(get(undefined, "parentDirectory"), "isUndefined"), true);
    EXPECT_EQ(String::cast(coerce(undefined, String::getType()).unwrap()).unwrap(), "");
    EXPECT_EQ(text_of(call(undefined, "__display__")), "");
    // The string holds three characters with a NUL in the middle, and the path ends before the
    // NUL.
    EXPECT_EQ(text_of(get(brindor::Location(String(u"a\0b", 3)), "path")), "a");
}

TEST(Location, IsMadeFromAnotherLocationsPath)
{
    auto const type = Class_Generic::cast(module_member("Location")).unwrap();
    Any const first = type("/a/b.wdb");
    Any const second = type(first);
    // Building from a location takes over its path but gives a separate object.
    EXPECT_FALSE(same_object(first, second));
    EXPECT_EQ(text_of(get(second, "path")), "/a/b.wdb");
    EXPECT_EQ(text_of(call(second, "__display__")), "/a/b.wdb");
}
