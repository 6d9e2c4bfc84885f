#pragma once

#include "XEB/publ/Core/Enums.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Sql/I_SqlDatabase.h"
#include "XEB/publ/Sql/OpaqueInterfaces.h"

#include <optional>

namespace xeb {
class I_Location;
}

// Where the kernel and the host plug into the SQL layer. Nothing here is locked: set it all during start-up.
// Setting null removes a hook.

namespace xeb::wsql {

using CreateDatabaseFunction = smart_ptr<I_SqlDatabase> (*)(EStorageType storage, bool ownCache);
using ShutDownFunction = void (*)();

WSHARED_API void SetCreateDatabaseFunction(CreateDatabaseFunction create);
/// A new database object that is neither created nor open; null when no kernel has set a function.
WSHARED_API smart_ptr<I_SqlDatabase> CreateLocalSQLDatabase(EStorageType storage, bool ownCache = false);

WSHARED_API void SetOnBrindorShutDownFunction(ShutDownFunction shutDown);
/// Calls the function that was set, if any.
WSHARED_API void OnBrindorShutDown();

WSHARED_API void SetSqliteExtension(smart_ptr<I_SqliteExtension> extension);
WSHARED_API smart_ptr<I_SqliteExtension> GetSqliteExtension();
WSHARED_API void SetDuckDBExtension(smart_ptr<I_DuckDBExtension> extension);
WSHARED_API smart_ptr<I_DuckDBExtension> GetDuckDBExtension();

/// Where the backup of a database at a location goes; at first, to that location.
WSHARED_API extern smart_ptr<I_Location> (*gCreateBackupLocation)(smart_ptr<I_Location> location);
/// Where a server keeps its backups; at first, nowhere.
WSHARED_API extern std::optional<smart_ptr<I_Location>> (*gServerBackupLocation)();

} // namespace xeb::wsql
