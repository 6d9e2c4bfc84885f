/*
 * Writes databases and single tables as dumps, loads them again and compares the results. Each
 * test runs once for SQL and once for XML, and the fixture uses that one parameter for both
 * writing and loading. Besides equality, the tests hold that a load or dump that fails changes
 * nothing, and that a dump cannot touch files other than its target.
 */
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace xeb {
namespace {

using test::location_of;
using test::TestDatabase;

// Holds what is easily lost in text: quotes and markup in names, the lowest 64-bit integer, -9e999
// (which becomes minus infinity), a zero character, a byte that is not UTF-8, and a byte order
// mark. Child 1 refers to child 2, which comes later. The deleted 9 stays in sqlite_sequence,
// though the highest id is 2. The view ends in a comment that would swallow a semicolon on the
// same line, and the trigger aborts the load if it exists before the records of `keyed` are added.
constexpr char kAwkwardContent[] = R"(
    CREATE TABLE "a ""<&>"" table" (v, twice AS (v || v));
    INSERT INTO "a ""<&>"" table" (rowid, v) VALUES
        (-3, NULL), (2, -9223372036854775808), (3, 0.1), (4, 1e300), (5, -9e999), (6, 2.0), (7, ''), (8, x''), (9, ' '),
        (10, 'it''s; <b>&é😀'), (11, 'a' || char(13, 10, 9)), (12, CAST(x'610062' AS TEXT)), (13, CAST(x'ff' AS TEXT)),
        (14, x'00ff'), (15, char(65279, 65534));
    CREATE TABLE child (id INTEGER PRIMARY KEY AUTOINCREMENT, up REFERENCES child);
    INSERT INTO child VALUES (1, 2), (2, NULL), (9, NULL);
    DELETE FROM child WHERE id = 9;
    CREATE TABLE keyed (k PRIMARY KEY) WITHOUT ROWID;
    INSERT INTO keyed VALUES ('k');
    CREATE INDEX i ON child (up);
    CREATE VIEW v AS SELECT * FROM child -- all
    ;
    CREATE TRIGGER never AFTER INSERT ON keyed BEGIN SELECT raise(ABORT, 'fired;'); END;
    CREATE TEMP TABLE brief (a);
    PRAGMA user_version = 5)";

// typeof and hex tell apart what prints alike, such as '' and x''. Reals are also listed as
// numbers, because hex shows only their text form.
std::string contents_of(TestDatabase const& db)
{
    std::string text;
    for (char const* query :
         {"SELECT type, name FROM sqlite_master ORDER BY name", "SELECT * FROM v, keyed, sqlite_sequence",
          "PRAGMA user_version",
          R"(SELECT rowid, typeof(v), hex(v), iif(typeof(v) = 'real', v, 0) FROM "a ""<&>"" table")"})
        text += db.rows(query) + "\n";
    return text;
}

class Dump : public testing::TestWithParam<uint8_t> {
protected:
    void write(auto const& source, EDumpData data = EDumpData::kStructureAndRecords,
               char const* encoding = "UTF-8") const
    {
        source->Dump(location_of(dump), GetParam(), data, true, OS_Type::kDefault, encoding);
    }

    TestDatabase load(char const* encoding = "UTF-8") const
    {
        // LoadDump refuses a target that exists, so a test can load repeatedly only if the last
        // result goes first.
        std::filesystem::remove(loaded);
        db->LoadDump(location_of(dump), location_of(loaded), GetParam(), encoding);
        return TestDatabase::open(loaded);
    }

    // Comes first because the two paths are built from it, and members are initialised in the
    // order of their declaration.
    test::TemporaryFolder folder;
    std::string const dump = folder / "dump";
    std::string const loaded = folder / "loaded";
    TestDatabase const db = TestDatabase::inMemory(kAwkwardContent);
};

INSTANTIATE_TEST_SUITE_P(Formats, Dump, testing::Values(DumpType::kSQL, DumpType::kXML));

TEST_P(Dump, LoadsIntoAnEqualDatabase)
{
    db->CreateKeyValue("store", 0)->Insert("k", toValue_long(1));
    struct Case {
        char const* encoding;
        bool format;
        OS_Type system;
    };
    for (auto const [encoding, format, system] :
         {Case{"UTF-16", true, OS_Type::kWindows}, {"UTF-8", false, OS_Type::kMac}}) {
        db->Dump(location_of(dump), GetParam(), EDumpData::kStructureAndRecords, format, system, encoding);
        TestDatabase const copy = load(encoding);
        EXPECT_EQ(contents_of(copy), contents_of(db));
        EXPECT_EQ(copy->get_KeyValue("store")->Get("k")->get_Long(), 1);
    }
    // The file is still the one from the last case, the Mac one, whose lines end in a carriage
    // return alone.
    EXPECT_THAT(folder.read("dump"), testing::EndsWith("\r"));

    // The pair store itself belongs to the structure and is made again, but without its pairs.
    write(db, EDumpData::kStructureOnly);
    EXPECT_EQ(load().rows("SELECT count(*) FROM v"), "0");
    EXPECT_EQ(load()->get_KeyValue("store")->get_PairCount(), 0u);
}

TEST_P(Dump, IsReadByOtherPrograms)
{
    write(db, EDumpData::kStructureAndRecords, "UTF-16");
    // Both scripts count the records of `child`: three were inserted and one deleted, which leaves
    // 2.
    char const* const script =
        GetParam() == DumpType::kSQL
            ? "import sqlite3; db = sqlite3.connect(':memory:'); db.executescript(open(sys.argv[1], encoding='utf-16').read());"
              "print(*db.execute('SELECT count(*) FROM v').fetchone())"
            : "import xml.etree.ElementTree as xml; print(len(xml.parse(sys.argv[1]).findall('table[name=\"child\"]/record')))";
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", std::string("import sys;") + script, dump}).finish(), "2\n");
}

TEST_P(Dump, AFailureLeavesEveryFileAsItWas)
{
    write(db);
    std::string const good = folder.read("dump");
    // The content has "é" and an emoji, which US-ASCII cannot spell. The good dump must outlive
    // the failed attempt to replace it.
    EXPECT_THROW(write(db, EDumpData::kStructureAndRecords, "US-ASCII"), xInvalidCharSetError);
    EXPECT_THROW(write(db, EDumpData::kStructureAndRecords, "no such encoding"), xInvalidCharSetError);
    EXPECT_EQ(folder.read("dump"), good);

    TestDatabase const copy = load();
    EXPECT_THROW(db->LoadDump(location_of(dump), location_of(loaded), GetParam(), "UTF-8"), xOSFileError);
    // The target is the file of the very database being dumped, which must not be overwritten.
    EXPECT_THROW(copy->Dump(location_of(loaded), GetParam(), EDumpData::kRecordsOnly, true, OS_Type::kUnix, "UTF-8"),
                 xOSFileError);
    EXPECT_EQ(contents_of(TestDatabase::open(loaded)), contents_of(db));

    // Cut at a line break near the middle, so the dump ends early. load() has removed the earlier
    // result, so the single file left is the dump itself: no half-loaded database remains.
    folder.write("dump", good.substr(0, good.rfind('\n', good.size() / 2)));
    EXPECT_THROW(load(), xException);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_P(Dump, CannotReachOtherFiles)
{
    std::string const victim = folder / "victim";
    for (std::string const& command : {"ATTACH '" + victim + "' AS other", "VACUUM INTO '" + victim + "'",
                                       std::string("PRAGMA writable_schema = ON")}) {
        // In SQL the command follows a COMMIT, which would end a transaction around the load and
        // put the command beyond its undoing.
        folder.write("dump", GetParam() == DumpType::kSQL ? "COMMIT; " + command
                                                          : "<dump><command>" + command + "</command></dump>");
        EXPECT_THROW(load(), wsql::xSyntaxOrAccessSQLError) << command;
        EXPECT_FALSE(std::filesystem::exists(victim) || std::filesystem::exists(loaded));
    }
}

TEST_P(Dump, OfATableAddsAllItsRecordsOrNone)
{
    db.execute(
        "CREATE TABLE source (a, b); INSERT INTO source (rowid, a, b) VALUES (4, 1, 'x'), (8, 2, 'y');"
        "CREATE TABLE target (b, a); CREATE TABLE narrow (a CHECK (a < 2), b);"
        "CREATE TABLE tree (id INTEGER PRIMARY KEY, up REFERENCES tree); CREATE TABLE orphans (id, up REFERENCES tree)");
    auto const loadInto = [&](char const* table) {
        db->get_Table(table)->LoadDump(location_of(dump), GetParam(), "UTF-8");
    };

    // The first load keeps rowids 4 and 8. The second adds the same records again as 9 and 10,
    // after the highest. Columns are matched by name, as `target` has them in the other order.
    for (EDumpData const data : {EDumpData::kStructureAndRecords, EDumpData::kRecordsOnly}) {
        write(db->get_Table("source"), data);
        loadInto("target");
    }
    EXPECT_EQ(db.rows("SELECT rowid, a, b FROM target"), "4,1,x;8,2,y;9,1,x;10,2,y");
    // The record with a = 1 passes the check and the one with a = 2 fails, so the first must be
    // taken back too.
    EXPECT_THROW(loadInto("narrow"), xConstraintError);

    write(db->get_Table("child"));
    // Child 1 refers to 2, which `tree` does not have yet. Loaded into `tree` itself, the same
    // record is fine, since 2 has arrived by the end.
    EXPECT_THROW(loadInto("orphans"), xConstraintError);
    loadInto("tree");
    EXPECT_EQ(db.rows("SELECT * FROM narrow UNION ALL SELECT * FROM orphans UNION ALL SELECT * FROM tree"),
              "1,2;2,NULL");
}

} // namespace
} // namespace xeb
