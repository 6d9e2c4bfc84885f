/*
 * Keeps the list of registered databases and, apart from it, one dumb database, and finds
 * databases by position, name or pointer. The list is used through plain pointers, while the dumb
 * database is held by a smart pointer. The free functions that check pointers search only the
 * list, so a dumb database that is not in it does not pass them.
 */
#include "XEB/publ/Services/DatabaseManager.h"

#include "XEB/publ/Interfaces/I_Type.h"
#include "XEB/publ/Storage/I_Location.h"
#include "XEB/publ/Threads/StEngineLock.h"
#include "XEB/publ/Util_classes/FileNames.h"

namespace xeb {
namespace {

using Databases = Registry<I_Database>;

constexpr char16_t kMasterName[] = u"master.wdb";
constexpr char16_t kProjectExtension[] = u"wsp";

Databases const& Registered()
{
    return DatabaseManager::get_DatabaseManager()->get_Databases();
}

bool HasProjectPath(I_Database const& database)
{
    // A database without a location counts as not being a project.
    auto const location = database.get_Location();
    return location && IsProject(location->get_Path());
}

template <class Part>
bool IsListed(Part const* part, ArrayOfPtrs<Part*> const* (I_Database::*getList)() const)
{
    // Find gives the database that matched or null, which becomes true or false here. The member
    // pointer selects the list to search, and a null list counts as one without the part.
    return Registered().Find([&](I_Database const& database) {
        auto const* const list = (database.*getList)();
        return list && std::ranges::find(*list, part) != list->end();
    });
}

} // namespace

DatabaseManager::DatabaseManager() = default;
DatabaseManager::~DatabaseManager() = default;

DatabaseManager* DatabaseManager::get_DatabaseManager()
{
    return Instance();
}

void DatabaseManager::CleanUp()
{
    // The dumb database may unregister as it dies, so it goes while the manager is still there.
    if (DatabaseManager* const manager = sInstance)
        manager->RegisterDumbDatabase(nullptr);
    Singleton::CleanUp();
}

void DatabaseManager::RegisterDatabase(I_Database* database)
{
    StEngineLock const lock;
    // IsDumbDatabase takes the engine lock again while this method holds it, so the lock must
    // allow nested use by one thread.
    if (database && !IsDumbDatabase(database))
        m_databases.Add(database);
}

void DatabaseManager::UnRegisterDatabase(I_Database* database)
{
    StEngineLock const lock;
    m_databases.Remove(database);
}

void DatabaseManager::RegisterDumbDatabase(smart_ptr<I_Database> database)
{
    StEngineLock const lock;
    m_dumbDatabase = std::move(database);
}

bool DatabaseManager::IsDumbDatabase(I_Database const* database) const
{
    StEngineLock const lock;
    // Without the test for null, a null argument would match whenever no dumb database is set.
    return database && m_dumbDatabase == database;
}

uint32_t DatabaseManager::FindIndex(I_Database const* database) const
{
    return m_databases.PositionOf(database);
}

uint32_t DatabaseManager::get_DatabaseCount() const
{
    StEngineLock const lock;
    return m_databases.get_Count();
}

I_Database* DatabaseManager::get_Database(uint32_t index) const
{
    StEngineLock const lock;
    return m_databases.At(index);
}

I_Database* DatabaseManager::get_Database(char16_t const* name) const
{
    StEngineLock const lock;
    // The dumb database is kept outside the list, so it needs a test of its own. Coming first, it
    // wins over a registered database of the same name.
    if (m_dumbDatabase && Databases::IsNamed(*m_dumbDatabase, name))
        return m_dumbDatabase.get();
    return m_databases.Find([&](I_Database const& database) { return Databases::IsNamed(database, name); });
}

I_Database* DatabaseManager::get_NotProjectDatabase(char16_t const* name) const
{
    StEngineLock const lock;
    // Both conditions belong in one predicate: a project with this name must not end the search,
    // as another database with the same name may follow.
    return m_databases.Find(
        [&](I_Database const& database) { return Databases::IsNamed(database, name) && !HasProjectPath(database); });
}

I_Database* DatabaseManager::get_MasterDb() const
{
    StEngineLock const lock;
    return m_databases.Find([](I_Database const& database) { return database.get_Name() == kMasterName; });
}

void DatabaseManager::Destroy_Databases(bool remote)
{
    StEngineLock const lock;
    // The exchange empties the member before Close runs, so anything Close calls finds no dumb
    // database. The local pointer holds the reference until the end of this block.
    if (auto const dumb = std::exchange(m_dumbDatabase, nullptr)) {
        try {
            if (dumb->get_IsOpen())
                dumb->Close();
        } catch (...) {
            // As for the registered ones: the others must still be closed.
        }
    }
    m_databases.Drain([&](I_Database& database) {
        if (database.get_IsRemote() == remote && database.get_IsOpen())
            database.Close();
    });
}

bool IsProject(String const& path)
{
    StEngineLock const lock;
    // The extension is compared without a dot, so "a.WSP" matches through its "WSP".
    return ExtractFileExt(path).caseCompare(kProjectExtension) == 0;
}

bool IsProject(smart_ptr<I_Database> const& database)
{
    return database && HasProjectPath(*database);
}

bool IsValidDbPointer(I_Database const* database)
{
    // Positions count from 1, which leaves 0 to mean that the pointer is not registered.
    return Registered().PositionOf(database) != 0;
}

bool IsValidTablePointer(I_Table const* table)
{
    return IsListed(table, &I_Database::get_Tables);
}

bool IsValidLinkPointer(I_Link const* link)
{
    return IsListed(link, &I_Database::get_Links);
}

bool IsValidKeyValuePointer(I_KeyValue const* keyValue)
{
    return IsListed(keyValue, &I_Database::get_KeyValues);
}

bool IsValidIndexStylePointer(I_IndexStyle const* style)
{
    return IsListed(style, &I_Database::get_IndexStyles);
}

bool IsValidTypePointer(I_Type const* type)
{
    // Types are reached by position instead of through a list, so IsListed does not fit. With a
    // count of 3 the loop tries 1, 2 and 3, and with 0 it tries none.
    return Registered().Find([&](I_Database const& database) {
        for (uint32_t index = 1, count = database.get_TypeCount(); index <= count; ++index) {
            if (database.get_Type(index) == type)
                return true;
        }
        return false;
    });
}

} // namespace xeb
