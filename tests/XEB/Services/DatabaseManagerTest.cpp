/*
 * Checks the registry of databases: which ones it finds by position or name, what destroying them
 * closes, and how long pointers to a database's objects count as valid. Creating a database enters
 * it and closing it takes it out, so the tests mostly work through TestDatabase handles.
 */
#include "XEB/publ/Services/DatabaseManager.h"

#include "XEB/publ/Interfaces/I_KeyValue.h"
#include "XEB/publ/Interfaces/I_Link.h"
#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Sql/PointerChecks.h"
#include "tests/XEB/support/TestDatabase.h"
#include "tests/support/TemporaryFolder.h"

namespace xeb {
namespace {

using test::TestDatabase;

class DatabaseRegistry : public testing::Test {
protected:
    TestDatabase open(char const* name) const { return TestDatabase::create(folder / name); }

    test::TemporaryFolder folder;
    // One instance is shared by the tests, so the counts they expect hold only if no database
    // stays registered from an earlier one.
    DatabaseManager& manager = *DatabaseManager::get_DatabaseManager();
};

TEST_F(DatabaseRegistry, FindsOpenDatabasesByPositionAndName)
{
    auto const project = open("Sales.WSP"), closed = open("master.wdb"), sales = open("Sales.old.wdb"),
               master = open("Master.wdb");
    EXPECT_EQ(manager.get_MasterDb(), closed.database.get());
    closed->Close();
    // It is registered already, and a second time must not add an entry: the count stays at 3.
    manager.RegisterDatabase(sales.database.get());

    EXPECT_EQ(manager.get_DatabaseCount(), 3u);
    EXPECT_EQ(manager.get_Database(0), nullptr);
    // Closing the second database moves the later ones up, so this one went from position 3 to 2.
    EXPECT_EQ(manager.get_Database(2), sales.database.get());
    EXPECT_EQ(manager.FindIndex(master.database.get()), 3u);
    // A name ends at the first dot and ignores case, so "Sales.WSP" and "Sales.old.wdb" share one.
    // The plain lookup gives the project here, and a name with its extension finds nothing.
    EXPECT_EQ(manager.get_Database(u"SALES"), project.database.get());
    EXPECT_EQ(manager.get_NotProjectDatabase(u"sales"), sales.database.get());
    EXPECT_EQ(manager.get_Database(u"Master.wdb"), nullptr);
    EXPECT_EQ(manager.get_MasterDb(), nullptr);
    EXPECT_FALSE(IsProject(TestDatabase::at().database));
}

TEST_F(DatabaseRegistry, DestroyingClosesTheDumbDatabaseAndTheMatchingOnes)
{
    auto const dumb = TestDatabase::at(folder / "a.dumb");
    manager.RegisterDumbDatabase(dumb.database);
    dumb->Create();
    auto const a = open("a"), b = open("b"), c = open("c");
    // The dumb database is not counted, yet it is found under "a" ahead of the ordinary database
    // of that name.
    EXPECT_EQ(manager.get_DatabaseCount(), 3u);
    EXPECT_EQ(manager.get_Database(u"a"), dumb.database.get());

    manager.Destroy_Databases(false);
    for (TestDatabase const& db : {dumb, a, b, c})
        EXPECT_FALSE(db->get_IsOpen());
    EXPECT_FALSE(manager.IsDumbDatabase(dumb.database.get()));

    a->Open();
    manager.Destroy_Databases(true);
    // With true, the ordinary database stays open, although the registry counts none afterwards.
    EXPECT_TRUE(a->get_IsOpen());
    EXPECT_EQ(manager.get_DatabaseCount(), 0u);
}

TEST_F(DatabaseRegistry, PointersAreValidWhileTheirDatabaseIsOpen)
{
    auto const db = TestDatabase::inMemory("CREATE TABLE t (id INTEGER PRIMARY KEY, up REFERENCES t)");
    auto const table = db->get_Table("t");
    auto const link = table->get_Link(1);
    auto const field = table->get_Field(1);
    auto const keyValue = db->CreateKeyValue("k", 0);
    auto const type = db->CreateType("y", TYPE_CATEGORY::wcStringType);
    auto const cursor = db.select("SELECT 1");
    // Asks anew on each call. All eight answers turn false on Close, although the smart pointers
    // still hold their objects.
    auto const answers = [&] {
        return std::vector{
            IsValidDbPointer(db.database.get()),    IsValidTablePointer(table.get()),
            IsValidLinkPointer(link.get()),         IsValidKeyValuePointer(keyValue.get()),
            IsValidTypePointer(type.get()),         wsql::IsValidCursorPointer(cursor.get()),
            wsql::IsValidFieldPointer(field.get()), wsql::IsValidFieldPointer(cursor->get_Field(1).get())};
    };

    EXPECT_EQ(answers(), std::vector(8, true));
    EXPECT_FALSE(IsValidTablePointer(cursor.get()));
    // The cursor's only owner is a temporary that ends with this statement, so the check has to
    // answer from the address without reading through it.
    wsql::I_Cursor const* const gone = db.select("SELECT 2").get();
    EXPECT_FALSE(wsql::IsValidCursorPointer(gone));
    db->Close();
    EXPECT_EQ(answers(), std::vector(8, false));
}

} // namespace
} // namespace xeb
