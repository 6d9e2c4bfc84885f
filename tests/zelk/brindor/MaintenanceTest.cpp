/*
 * Exercises dumping, loading, cloning, diagnosis and repair on a small database in a file. Each
 * test starts from a fresh folder and a fresh source database. Copies are judged by their records,
 * which Python reads from the resulting file, so the bindings do not vouch for their own output.
 * The damage test edits the bytes of the closed file and then expects a diagnosis to notice it and
 * a repair to cure it.
 */
#include "tests/support/ChildProcess.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/collections/I_Sequence.h"

#include <fstream>
#include <sstream>

using namespace zelk;
using namespace zelk::test;
using testing::HasSubstr;

namespace {

// The doubled quote is SQL's escape for one, so the stored text is `it's`. Together with the
// non-ASCII letter it tests quoting and encoding on the way through a dump.
char const* const SCHEMA = "CREATE TABLE t (id INTEGER PRIMARY KEY, name String TEXT); "
                           "INSERT INTO t VALUES (3, 'it''s'), (8, 'Zoë')";

// Members are built in the order folder, path, database and destroyed in reverse, so the database
// object goes before the folder that holds its file. Reordering them would break the initializers,
// which use the earlier members.
class Maintenance : public testing::Test {
protected:
    ::test::TemporaryFolder folder;
    std::string const path = folder / "source.wdb";
    Any const db = database_created(path, SCHEMA);

    /// The records of t in the database at `at`, as Python reads them.
    std::string records(std::string const& at) const { return python_rows(at, "SELECT id, name FROM t"); }

    std::string read(std::string const& name) const
    {
        // Binary mode keeps the bytes as they are on disk, which matters because the damage test
        // writes the same bytes back.
        std::ostringstream text;
        text << std::ifstream(folder / name, std::ios::binary).rdbuf();
        return text.str();
    }
};

} // namespace

TEST_F(Maintenance, SqlAndXmlDumpsLoadIntoAnEqualDatabase)
{
    for (char const* type : {"SQL", "XML"}) {
        std::string const dump = folder / (std::string(type) + ".dump");
        std::string const loaded = folder / (std::string(type) + ".wdb");
        call(db, "dump", dump.c_str(), constant("DUMP_TYPE", type));
        // The encoding is given for both dump types, and the Python script below reads the SQL
        // dump as UTF-16 too.
        call(db, "loadDump", dump.c_str(), loaded.c_str(), constant("DUMP_TYPE", type), "UTF-16");
        EXPECT_EQ(records(loaded), "3,it's;8,Zoë") << type;
    }
    // Other programs read both.
    EXPECT_EQ(::test::ChildProcess({::test::python(), "-c",
                                    "import sqlite3, sys, xml.dom.minidom\n"
                                    "db = sqlite3.connect(':memory:')\n"
                                    "db.executescript(open(sys.argv[1], encoding='utf-16').read())\n"
                                    "xml.dom.minidom.parse(sys.argv[2])\n"
                                    "print(db.execute('SELECT id, name FROM t').fetchall())",
                                    folder / "SQL.dump", folder / "XML.dump"})
                  .finish(),
              "[(3, \"it's\"), (8, 'Zoë')]\n");
    // This load names no encoding, and its target exists already from the loop above.
    EXPECT_THAT(error_message(call_method(db, "loadDump", (folder / "SQL.dump").c_str(), (folder / "SQL.wdb").c_str(),
                                          constant("DUMP_TYPE", "SQL"))),
                "Unhandled exception.");
    // The failed load must leave the earlier content of its target untouched.
    EXPECT_EQ(records(folder / "SQL.wdb"), "3,it's;8,Zoë");
}

TEST_F(Maintenance, BothClonesCopyWithOrWithoutRecords)
{
    std::string const byLocation = folder / "by location.wdb";
    call(db, "cloneDB", byLocation.c_str(), true);
    EXPECT_EQ(records(byLocation), "3,it's;8,Zoë");
    call(db, "cloneDB", (folder / "empty.wdb").c_str(), false);
    EXPECT_EQ(records(folder / "empty.wdb"), "");

    // Covers the overload that takes a database object. The target is created first, and its own
    // file is then read to see what arrived.
    for (bool const withRecords : {true, false}) {
        std::string const at = folder / (withRecords ? "full target.wdb" : "empty target.wdb");
        Any const target = database_at(at);
        call(db, "cloneDB", target, withRecords);
        EXPECT_EQ(records(at), withRecords ? "3,it's;8,Zoë" : "") << withRecords;
    }
    // A number is neither a location nor a database, so no overload accepts it.
    EXPECT_THAT(error_message(call_method(db, "cloneDB", 5, true)), HasSubstr("overload"));
}

TEST_F(Maintenance, DiagnoseFindsADamagedFile)
{
    // The index holds the names a second time, which gives the diagnosis something to compare the
    // table with.
    call(db, "sqlExecute", "CREATE INDEX i ON t (name)");
    Any const sound = call(db, "diagnose");
    // The result of `diagnose` is a sequence: item 0 says whether the database is sound, and item
    // 1 is the report text.
    EXPECT_EQ(item(sound, 0), true);
    // The file must be closed before it is edited from outside and opened again afterwards, so
    // that the kernel reads the changed bytes.
    call(db, "close");

    std::string bytes = read("source.wdb");
    // Changes the last `Zo` in the file to `Xo`. One byte replaces another, so the length and all
    // offsets stay the same. The search must succeed, because its result is used as an index
    // directly.
    bytes[bytes.rfind("Zo")] = 'X';
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before `open` runs.
    std::ofstream(folder / "source.wdb", std::ios::binary) << bytes;
    call(db, "open");
    Any const damaged = call(db, "diagnose", constant("VERBOSE_LEVEL", "High"));
    EXPECT_EQ(item(damaged, 0), false);
    EXPECT_THAT(String::cast(item(damaged, 1)).unwrap().toStdString(), HasSubstr("index i"));
    // Repairs through the table `t` and not the whole database; the next diagnosis must find
    // everything sound again.
    call(call(db, "table", "t"), "repair");
    EXPECT_EQ(item(call(db, "diagnose"), 0), true);
}
