#pragma once

#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Services/Registry.h"
#include "XEB/publ/Util_classes/Singleton.h"

namespace xeb {

/// The open databases of the process. A kernel registers a database when it opens it, and unregisters it when it
/// closes it; the manager keeps none alive but the dumb database, which stands apart from the list.
///
/// The members run under the engine lock, except `FindIndex` and `get_Databases`.
class WSHARED_API DatabaseManager : public SingletonEternal<DatabaseManager> {
public:
    static DatabaseManager* get_DatabaseManager();
    /// Destroys the manager, which nobody may be using. The databases stay as they are.
    static void CleanUp();

    /// Does nothing for the dumb database and for one that is registered.
    void RegisterDatabase(I_Database* database);
    void UnRegisterDatabase(I_Database* database);
    /// Replaces the dumb database; null leaves none.
    void RegisterDumbDatabase(smart_ptr<I_Database> database);
    bool IsDumbDatabase(I_Database const* database) const;

    /// The position, counted from 1; 0 for a database that is not registered.
    uint32_t FindIndex(I_Database const* database) const;
    uint32_t get_DatabaseCount() const;
    /// Null for a position outside 1 to the count.
    I_Database* get_Database(uint32_t index) const;
    /// The first database, the dumb one before all, whose name up to its first dot is `name` in any letter case.
    I_Database* get_Database(char16_t const* name) const;
    I_Database* get_Database(std::same_as<int> auto index) const { return get_Database(static_cast<uint32_t>(index)); }
    /// The same among the registered databases that are not projects.
    I_Database* get_NotProjectDatabase(char16_t const* name) const;
    /// The database named exactly "master.wdb", or null.
    I_Database* get_MasterDb() const;
    Registry<I_Database> const& get_Databases() const { return m_databases; }

    /// Closes the dumb database and the open ones that are `remote` (or not), and unregisters all. Never throws.
    void Destroy_Databases(bool remote);

private:
    friend class Singleton<DatabaseManager>;
    DatabaseManager();
    ~DatabaseManager() override;

    Registry<I_Database> m_databases;
    smart_ptr<I_Database> m_dumbDatabase;
};

/// Whether the path, or the database's, has the extension "wsp" in any letter case.
WSHARED_API bool IsProject(String const& path);
WSHARED_API bool IsProject(smart_ptr<I_Database> const& database);

/// Whether a pointer, which is never followed, is a registered database or a part of one.
WSHARED_API bool IsValidDbPointer(I_Database const* database);
WSHARED_API bool IsValidTablePointer(I_Table const* table);
WSHARED_API bool IsValidLinkPointer(I_Link const* link);
WSHARED_API bool IsValidKeyValuePointer(I_KeyValue const* keyValue);
WSHARED_API bool IsValidIndexStylePointer(I_IndexStyle const* style);
WSHARED_API bool IsValidTypePointer(I_Type const* type);

} // namespace xeb
