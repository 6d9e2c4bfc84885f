/*
 * Chooses a folder for a log and makes a LogFile_Imp there, falling back to another folder when
 * the preferred one cannot be had. CreateZUNLogFile tries the user's application data, then the
 * overload that takes only a name, which in turn falls back to the application's folder.
 */
#include "XEB/publ/Storage/LogFiles.h"

#include "XEB/publ/Storage/Folders.h"
#include "XEB/publ/Storage/LogFile_Imp.h"
#include "XEB/publ/Util_classes/FileNames.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <mutex>

namespace xeb {
namespace {

constexpr char const* kLogFolderName = "wlogs";

std::string ApplicationDataFolder()
{
    if (std::string folder = platform::environmentValue("APPDATA"); !folder.empty())
        return folder;
    // One of the two variables is enough; only when both are empty does userDataFolder decide.
    std::string const home = platform::environmentValue("HOMEDRIVE") + platform::environmentValue("HOMEPATH");
    return home.empty() ? platform::userDataFolder() : home + "/Application Data";
}

void RememberZUNFolder(smart_ptr<I_Disk_Location> const& folder)
{
    static constinit std::mutex mutex;
    // Guards the assignment when two threads make logs at once.
    std::lock_guard const lock(mutex);
    pgZUNLogsFolderLocation = folder;
}

} // namespace

// Being constant-initialised, it cannot be reset by start-up code after an early static
// constructor has made a log.
constinit smart_ptr<I_Disk_Location> pgZUNLogsFolderLocation;

I_LogFile* CreateLogFile(String const& name, uint8_t level, bool flushEachWrite)
{
    smart_ptr<I_Disk_Location> const folder = PrepareAppRelativeFolderLocation(CreateRawLocation(kLogFolderName));
    if (!folder)
        return CreateLogFileInAppFolder(name, level, flushEachWrite);
    return CreateLogFile(folder->get_ChildLocation(name), level, flushEachWrite);
}

I_LogFile* CreateLogFile(String const& folder, String const& name, uint8_t level, bool flushEachWrite)
{
    smart_ptr<I_Location> const location = CreateRawLocation((folder + name).c_str());
    return CreateLogFile(location, level, flushEachWrite);
}

I_LogFile* CreateLogFile(smart_ptr<I_Location> location, uint8_t level, bool flushEachWrite)
{
    return new LogFile_Imp(location, level, flushEachWrite);
}

I_LogFile* CreateLogFileInAppFolder(String const& name, uint8_t level, bool flushEachWrite)
{
    return new LogFile_Imp(name, level, flushEachWrite);
}

I_LogFile* CreateZUNLogFile(char const* productFolder, String const& name, uint8_t level, bool flushEachWrite)
{
    std::string const path = PrepareHomeLogFolder(productFolder);
    if (path.empty())
        return CreateLogFile(name, level, flushEachWrite);

    smart_ptr<I_Disk_Location> const folder = CreateRawLocation(path.c_str());
    RememberZUNFolder(folder);
    return CreateLogFile(folder->get_ChildLocation(name), level, flushEachWrite);
}

std::string PrepareHomeLogFolder(char const* productFolder)
{
    std::string path = ApplicationDataFolder();
    if (path.empty())
        return {};
    // A null productFolder counts as an empty name. The parent comes first, so that "wlogs" can be
    // made inside it: "/data" and "Game" lead to "/data/Game" and then "/data/Game/wlogs".
    for (char const* name : {productFolder ? productFolder : "", kLogFolderName}) {
        path = StoredPath(path + '/' + name);
        platform::makeFolder(path.c_str());
    }
    // The outcome of makeFolder is not looked at, so this one test decides for both folders.
    return platform::isAccessible(path.c_str()) ? path : std::string();
}

} // namespace xeb
