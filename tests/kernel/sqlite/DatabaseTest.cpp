/*
 * Takes a database through creation, reopening, cloning, compaction, damage and removal, mostly as
 * a file in a temporary folder that each test gets afresh. A separate Python process plays the
 * other program: it reads the file to confirm what was really stored, and changes it behind the
 * back of an open connection. Many tests also hold on to a table or field object across such a
 * change, to pin down whether it still works or throws.
 */
#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Sql/I_SqlStatement.h"
#include "XEB/publ/Storage/String_Stream.h"
#include "XEB/publ/Values/ToValue.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace xeb {
namespace {

using test::location_of;
using test::TestDatabase;
using testing::HasSubstr;

/// What Python's own SQLite module prints for a script that has the file open as `db`.
std::string python_says(std::string const& path, std::string const& script)
{
    // The path travels as an argument and not inside the script, so the apostrophe in it needs no
    // escaping.
    return test::ChildProcess(
               {test::python(), "-c", "import sqlite3, sys\ndb = sqlite3.connect(sys.argv[1])\n" + script, path})
        .finish();
}

std::pair<bool, std::string> diagnose(TestDatabase const& db, EVerboseLevel level = EVerboseLevel::kNormal)
{
    String report;
    bool const isSound = db->Diagnose(make_smart<String_Stream>(&report), level);
    return {isSound, std::string(report.bytes())};
}

class Database : public testing::Test {
protected:
    test::TemporaryFolder folder;
    // The name starts like an SQLite URI and holds an apostrophe, so a path that is taken for a
    // URI or pasted unquoted into SQL misses the file.
    std::string const path = folder / "file:it's.wdb";
};

TEST_F(Database, KeepsRecordsAndOptionsFromCreationToRemoval)
{
    auto const db = TestDatabase::at(path);
    // `at` only names the place: until Create has run there is no file to open and no connection
    // to execute on.
    EXPECT_THROW(db->Open(), xOSFileError);
    EXPECT_THROW(db.execute("SELECT 1"), xDBError);
    // Some options are set before the file exists and some after. Both kinds must be found again
    // by the second connection below.
    db->put_SegmentSize(1024);
    db->put_SchemaVersion(7);
    db->put_DateSep(u'.');
    db->Create();
    db->put_DateFormat(EDateFormat::kYMD);
    db->put_Journaled(false);
    db.execute("CREATE TABLE t (name, day Date); INSERT INTO t VALUES (?, ?)",
               {toValue_text("Zoë"), toValue_date(2024, 3, 31)});
    auto const table = db->get_Table("t");
    db->Close();

    // Closing cuts off the objects handed out before: the table throws, while the database itself
    // answers that it has no tables.
    EXPECT_THROW(table->get_RecordCount(), xDBError);
    EXPECT_EQ(db->get_TableCount(), 0u);
    EXPECT_THROW(db->Create(), xOSFileError);
    // ascii() spells "ë" as \xeb, so the comparison does not depend on the encoding of the output.
    // The date is stored as 2024-03-31 whatever the display options say.
    EXPECT_EQ(python_says(path, "print(ascii(db.execute('SELECT * FROM t').fetchall()))"),
              "[('Zo\\xeb', '2024-03-31')]\n");

    auto const again = TestDatabase::open(path);
    EXPECT_EQ(again->get_Name(), "file:it's.wdb");
    // The stored 2024-03-31 is shown with the year first and with dots, from the format and
    // separator kept in the file.
    EXPECT_EQ(again.rows("SELECT * FROM t"), "Zoë,2024.03.31");
    EXPECT_EQ(again.rows("PRAGMA journal_mode"), "memory");
    EXPECT_EQ(again->get_SchemaVersion(), 7);
    EXPECT_EQ(again->get_SegmentSize(), 1024u);
    EXPECT_EQ(again->get_Size(), std::filesystem::file_size(path));

    // Read-only stops changes to records, compaction and even removal of the file. Once it is
    // lifted, ThrowOut must leave nothing in the folder, side files included.
    again->put_IsReadOnly(true);
    EXPECT_THROW(again.execute("DELETE FROM t"), xDBError);
    EXPECT_THROW(again->Compact(), xDBError);
    EXPECT_THROW(again->ThrowOut(), xDBError);
    again->put_IsReadOnly(false);
    again->ThrowOut();
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(Database, LeavesOtherFilesAlone)
{
    // Longer than the 100-byte header of an SQLite file, but without the signature that such a
    // header begins with.
    std::string const notes(200, 'n');
    auto const db = TestDatabase::at(folder.write("notes.txt", notes));
    EXPECT_THROW(db->Open(), xDBError);
    EXPECT_FALSE(db->get_IsOpen());
    // Removal is refused as well, so a wrong path cannot cost the user a file that is no database.
    EXPECT_THROW(db->ThrowOut(), xDBError);
    EXPECT_EQ(folder.read("notes.txt"), notes);
}

TEST_F(Database, ReadsAnotherProgramsFileWithoutWritingAndFollowsItsChanges)
{
    python_says(path, "db.executescript('CREATE TABLE a (x); CREATE TABLE b (y); INSERT INTO b VALUES (1)')");
    // Kept to show that opening a foreign file and reading its records adds no tables or settings
    // to it.
    std::string const before = folder.read("file:it's.wdb");
    auto const db = TestDatabase::open(path);
    auto const a = db->get_Table("a");
    EXPECT_EQ(test::records_of(*db->get_Table("b")), "1");
    EXPECT_EQ(folder.read("file:it's.wdb"), before);

    // "b" now comes first, and must not become the table that `a` writes to.
    python_says(path, "db.executescript('DROP TABLE a; ALTER TABLE b ADD COLUMN z')");
    // The two fields are y and the new z, so the description was read again after the other
    // program's change.
    EXPECT_EQ(db->get_Table("b")->get_FieldCount(), 2);
    EXPECT_THROW(a->Truncate(), xTableError);
}

TEST_F(Database, SurvivesACatalogueThatWasTamperedWith)
{
    auto const db = TestDatabase::create(path, "CREATE TABLE t (id INTEGER PRIMARY KEY, up REFERENCES t, items Array)");
    // Held through all the tampering, and used again at the end.
    auto const id = db->get_Table("t")->get_Field("id");
    // The script ends up between double quotes in Python, so it may hold single quotes but no
    // double ones.
    auto const tamper = [&](std::string const& script) { python_says(path, "db.executescript(\"" + script + "\")"); };

    // Table u is added so that the count of 2 also proves that the changed file was read again.
    // The numbers of -5 must neither hide a table nor break the link from `up` to t.
    tamper("UPDATE __w_catalogue SET value = -5 WHERE attribute IN ('lastId', 'parent'); CREATE TABLE u (a)");
    EXPECT_EQ(db->get_TableCount(), 2u);
    EXPECT_EQ(db->get_Table("t")->get_Link(1)->get_Count(), 0u);

    // No array can have compounds as its items, so the table cannot be described until that is taken back.
    tamper("INSERT INTO __w_catalogue SELECT id, 'itemType', 99 FROM __w_catalogue WHERE value = 'items'");
    EXPECT_THROW(db->get_TableCount(), xFeatureError);
    // With the row gone, the field fetched at the start works again: the failure in between did
    // not spoil it.
    tamper("DELETE FROM __w_catalogue WHERE attribute = 'itemType'");
    EXPECT_EQ(id->get_Name(), "id");
}

TEST_F(Database, TemporaryTablesWorkAsOthersDoAndLeaveNoTraceInTheFile)
{
    auto const db = TestDatabase::create(path);
    std::string const before = folder.read("file:it's.wdb");
    auto const table = db->CreateTable("brief", ETableKind::kTblTemporary);
    auto const field = table->CreateField("a", TypeCode::kLong, FieldFlags::kUnique);
    table->CreateKeyValue("notes", 0)->Insert("k", toValue_long(1));
    table->AddRecord();
    field->put_IsNullable(true);
    table->put_Name("short");

    // Nothing was put into the field between the two records, and the unique rule must still
    // refuse the second one after the field became nullable and the table got a new name.
    EXPECT_THROW(table->AddRecord(), xConstraintError);
    EXPECT_TRUE(table->put_OID(table->get_OID()));
    // Temporary tables have negative IDs. RAM storage makes a table temporary even where a
    // permanent one is asked for.
    EXPECT_LT(table->get_ID(), 0);
    EXPECT_TRUE(db->CreateTable("fast", ETableKind::kTblPermanent, EStorageType::kStorage_RAM)->get_IsTemporary());
    db->Close();
    EXPECT_EQ(folder.read("file:it's.wdb"), before);
}

TEST_F(Database, PartsKeepItAlive)
{
    // The database and table objects are temporaries that end with this statement, so from here on
    // the field alone keeps both usable.
    smart_ptr<I_Field> field = TestDatabase::inMemory("CREATE TABLE t (a Long)")->get_Table("t")->get_Field(1);
    field->put_Value(toValue_long(5));
    EXPECT_EQ(field->get_Table()->AddRecord(), 1u);
    // The count of 1 is this variable: what the field keeps alive holds no counted reference back
    // to it, which would be a cycle that is never freed.
    EXPECT_EQ(field->get_RefsCount(), 1u);
}

TEST_F(Database, RefusesWhatItDoesNotOffer)
{
    auto const db = TestDatabase::create(path);
    EXPECT_THROW(db->put_Mode(DbMode::kDsc_DatBlbInd), xFeatureError);
    EXPECT_THROW(db->put_IsMonitored(true), xFeatureError);
    EXPECT_THROW(db->put_RbJournalFolder(location_of(folder / "elsewhere")), xFeatureError);
    EXPECT_THROW(db->CreateTable("t", ETableKind::kTblSystem), xFeatureError);
    EXPECT_THROW(db->CreateTable("t", ETableKind::kTblResultTable), xFeatureError);
    // Setting the folder that is already in use changes nothing, so it is accepted although
    // another folder is refused.
    EXPECT_NO_THROW(db->put_RbJournalFolder(db->get_RbJournalFolder()));
}

TEST_F(Database, CompactingKeepsRecIDsAndTemporaryTables)
{
    for (std::string const& place : {path, std::string()}) {
        auto const db =
            TestDatabase::create(place, "CREATE TABLE t (a); INSERT INTO t VALUES (zeroblob(200000)), (2), (3);"
                                        "DELETE FROM t WHERE rowid = 1; CREATE TEMP TABLE scratch AS SELECT 1");
        auto const table = db->get_Table("t");
        uint64_t const before = db->get_Size();
        // The deleted blob of 200000 bytes leaves free pages behind, which is why the size must
        // fall below a tenth. The two records that remain fit into a single segment.
        table->Compact();
        EXPECT_LT(db->get_Size(), before / 10);
        EXPECT_EQ(table->get_Size(), db->get_SegmentSize());
        // SQLite's VACUUM may renumber the rowids of a table without an INTEGER PRIMARY KEY. Here
        // 2 and 3 must not become 1 and 2, and the temporary table must still be there to join
        // with.
        EXPECT_EQ(db.rows("SELECT t.rowid, a FROM t, scratch"), "2,2;3,3");
    }

    auto const db = TestDatabase::open(path);
    // Changing the size of a file that has content rewrites it, and that too must keep the rowids.
    db->put_SegmentSize(512);
    EXPECT_EQ(
        python_says(path,
                    "print(db.execute('PRAGMA page_size').fetchall(), db.execute('SELECT rowid FROM t').fetchall())"),
        "[(512,)] [(2,), (3,)]\n");
    // The database is the one entry left, so the rewriting cleaned up its working files.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

TEST_F(Database, TheSegmentSizeFollowsEveryChangeOfTheFile)
{
    auto const db = TestDatabase::create(path, "CREATE TABLE t (a); INSERT INTO t VALUES (1)");
    // With a first size of 4096, the test goes through 1024 and ends at 8192. Asking twice checks
    // that a repeated question gets the same answer.
    uint32_t const first = db->get_SegmentSize();
    EXPECT_EQ(db->get_SegmentSize(), first);
    db->put_SegmentSize(first / 4);
    EXPECT_EQ(db->get_SegmentSize(), first / 4);
    db->get_Table("t")->Compact();
    EXPECT_EQ(db->get_SegmentSize(), first / 4);

    // Another connection to the same file changes it: seen as soon as this one reads the file again.
    TestDatabase::open(path)->put_SegmentSize(first * 2);
    // This query makes the connection notice the other one's change. The size is asked for only
    // after it.
    EXPECT_EQ(db.rows("SELECT a FROM t"), "1");
    EXPECT_EQ(db->get_SegmentSize(), first * 2);
    EXPECT_EQ(python_says(path, "print(db.execute('PRAGMA page_size').fetchone()[0])"),
              std::to_string(first * 2) + "\n");

    auto const copy = TestDatabase::create(folder / "copy");
    EXPECT_EQ(copy->get_SegmentSize(), first);
    // The clone takes over the size of its source, even though the target already had one of its
    // own.
    db->CloneDB(copy.database, true);
    EXPECT_EQ(copy->get_SegmentSize(), first * 2);
}

TEST_F(Database, ClonesWithAndWithoutRecordsButNeverOverContent)
{
    auto const db = TestDatabase::at();
    db->put_SegmentSize(2048);
    db->Create();
    db.execute(
        "CREATE TABLE t (a); CREATE VIEW v AS SELECT rowid, a FROM t; INSERT INTO t (rowid, a) VALUES (5, 'five')");
    db->CreateType("kind", TYPE_CATEGORY::wcStringType);

    // Each pass clones to a new file and to a database that is named but not yet created.
    for (bool const withRecords : {true, false}) {
        std::string const file = folder / (withRecords ? "full" : "bare");
        db->CloneDB(location_of(file), withRecords);
        auto const inMemory = TestDatabase::at();
        db->CloneDB(inMemory.database, withRecords);

        for (TestDatabase const& clone : {TestDatabase::open(file), inMemory}) {
            // The view shows the rowid, so "5,five" proves that the record kept its number and was
            // not added anew as 1.
            EXPECT_EQ(clone.rows("SELECT * FROM v"), withRecords ? "5,five" : "");
            EXPECT_TRUE(clone->get_Type("kind"));
            // A clone has content now, so it is refused as a target, whether given as a database
            // or, below, as the path of its file.
            EXPECT_THROW(db->CloneDB(clone.database, true), xDBError);
        }
        EXPECT_THROW(db->CloneDB(location_of(file), true), xOSFileError);
    }

    // Unlike the targets above, this one is already created. The refusal must leave neither the
    // table nor the view half copied.
    auto const made = TestDatabase::inMemory();
    for (bool const withRecords : {true, false})
        EXPECT_THROW(db->CloneDB(made.database, withRecords), xFeatureError);
    EXPECT_EQ(made.rows("SELECT count(*) FROM sqlite_master WHERE name IN ('t', 'v')"), "0");
    EXPECT_EQ(made->get_TableCount(), 0u);
}

TEST_F(Database, DiagnosesDamageAndRepairsAnIndex)
{
    auto const db =
        TestDatabase::create(path, "CREATE TABLE t (a); INSERT INTO t VALUES ('marker'); CREATE INDEX i ON t (a)");
    EXPECT_EQ(diagnose(db), std::pair(true, std::string("No problems found.\n")));
    // The file is edited while the database is closed, so that no cached page can hide the damage
    // after reopening.
    auto const damage = [&](auto edit) {
        db->Close();
        std::string bytes = folder.read("file:it's.wdb");
        edit(bytes);
        folder.write("file:it's.wdb", bytes);
        db->Open();
    };

    // The value is stored twice, in the table and in the index. Turning the last copy into
    // "parker" makes the two disagree, while the structure of the file stays intact.
    damage([](std::string& bytes) { bytes[bytes.rfind("marker")] = 'p'; });
    EXPECT_FALSE(diagnose(db).first);
    EXPECT_THAT(diagnose(db).second, HasSubstr("missing from index i"));
    // The lowest level writes nothing, even about a database that has problems.
    EXPECT_EQ(diagnose(db, EVerboseLevel::kNone).second, "");
    db->get_Table("t")->Repair();
    EXPECT_TRUE(diagnose(db).first);

    // The first 4096 bytes stay, header included, so the file still opens. The rest is
    // overwritten, which leaves Repair nothing to rebuild from.
    damage([](std::string& bytes) { std::fill(bytes.begin() + 4096, bytes.end(), '\xFF'); });
    EXPECT_FALSE(diagnose(db).first);
    EXPECT_THROW(db->Repair(), xVolumeError);
}

TEST_F(Database, OpensSoundWithEveryFlushedRecordAfterBeingKilledWhileWriting)
{
    // The writer is a new process, not a fork of this one, whose other threads may hold locks that the fork would
    // keep for ever. It runs this test again up to the writing, and finds the file through its environment.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr char const* KILLED_FILE = "WSHARED_TEST_KILLED_FILE";
    // The new process has a temporary folder and `path` of its own. It must not replace the
    // variable it inherited, or it would write where this process never looks.
    if (!std::getenv(KILLED_FILE))
        setenv(KILLED_FILE, path.c_str(), 1);
    std::string const file = std::getenv(KILLED_FILE);

    auto const writeAndDie = [&] {
        auto const db = TestDatabase::create(file, "CREATE TABLE t (a Text)");
        auto const table = db->get_Table("t");
        for (char const* text : {"one", "two"}) {
            table->get_Field(1)->put_Value(toValue_text(text));
            table->AddRecord();
        }
        // What comes before this call must survive the kill, and what comes after it must not.
        table->Flush();

        // Far more than the cache holds, so that the file itself is half rewritten.
        db.execute("PRAGMA cache_size = 5; BEGIN; UPDATE t SET a = 'lost'");
        // Each record has 40000 hex digits, so 50 of them make 2000000 characters against a cache
        // of 5 pages. The transaction is never committed.
        auto const insert = db.sql->CreateStatement("INSERT INTO t VALUES (hex(randomblob(20000)))");
        for (int count = 0; count < 50; ++count)
            insert->SqlExecute();
        // This signal cannot be caught, so no destructor runs to close the database or roll back.
        std::raise(SIGKILL);
    };
    EXPECT_EXIT(writeAndDie(), testing::KilledBySignal(SIGKILL), "");
    // Otherwise a repeated run in this process would take the old path for its own.
    unsetenv(KILLED_FILE);

    auto const db = TestDatabase::at(file);
    // Asked before opening, because opening is what undoes the unfinished transaction. Afterwards
    // there is nothing left to roll back.
    EXPECT_TRUE(db->CheckRollback());
    db->Open();
    EXPECT_TRUE(diagnose(db).first);
    EXPECT_EQ(db.rows("SELECT * FROM t"), "one;two");
    db->Close();
    EXPECT_FALSE(db->CheckRollback());
}

} // namespace
} // namespace xeb
