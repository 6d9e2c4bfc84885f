/*
 * Holds the functions and extensions that other parts plug in, as plain globals behind setters and
 * getters. The two backup hooks are bare function pointers that callers use and replace directly.
 */
#include "XEB/publ/Sql/Hooks.h"

#include "XEB/publ/Storage/I_Location.h"

namespace xeb::wsql {
namespace {

// Constant initialization sets these before any dynamic initializer runs, so a hook set by one is
// not overwritten later.
constinit CreateDatabaseFunction gCreateDatabase = nullptr;
constinit ShutDownFunction gShutDown = nullptr;
constinit smart_ptr<I_SqliteExtension> gSqliteExtension;
constinit smart_ptr<I_DuckDBExtension> gDuckDBExtension;

smart_ptr<I_Location> SameLocation(smart_ptr<I_Location> location)
{
    return location;
}

// No value at all, which differs from an optional that holds a null location.
std::optional<smart_ptr<I_Location>> NoLocation()
{
    return std::nullopt;
}

} // namespace

// Both pointers start with a working default, so they can be called before anything is plugged in.
smart_ptr<I_Location> (*gCreateBackupLocation)(smart_ptr<I_Location>) = SameLocation;
std::optional<smart_ptr<I_Location>> (*gServerBackupLocation)() = NoLocation;

void SetCreateDatabaseFunction(CreateDatabaseFunction create)
{
    gCreateDatabase = create;
}

smart_ptr<I_SqlDatabase> CreateLocalSQLDatabase(EStorageType storage, bool ownCache)
{
    return gCreateDatabase ? gCreateDatabase(storage, ownCache) : nullptr;
}

void SetOnBrindorShutDownFunction(ShutDownFunction shutDown)
{
    gShutDown = shutDown;
}

void OnBrindorShutDown()
{
    if (gShutDown)
        gShutDown();
}

void SetSqliteExtension(smart_ptr<I_SqliteExtension> extension)
{
    gSqliteExtension = std::move(extension);
}

smart_ptr<I_SqliteExtension> GetSqliteExtension()
{
    // Returns a counted pointer of its own, so the extension outlives a later replacement while
    // the caller holds it.
    return gSqliteExtension;
}

void SetDuckDBExtension(smart_ptr<I_DuckDBExtension> extension)
{
    gDuckDBExtension = std::move(extension);
}

smart_ptr<I_DuckDBExtension> GetDuckDBExtension()
{
    return gDuckDBExtension;
}

} // namespace xeb::wsql
