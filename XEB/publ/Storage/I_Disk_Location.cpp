#include "XEB/publ/Storage/I_Disk_Location.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Storage/Location.h"
#include "XEB/publ/Threads/Thread_Mutex_Win.h"
#include "XEB/publ/Util_classes/TimeStamps.h"
#include "platform/FileSystem.h"

#include <atomic>
#include <string>
#include <utility>

namespace xeb {
namespace {
constinit Thread_Mutex_Win gAppLocationLock;
constinit std::atomic<uint32_t> gTemporaryNameCount{0};
} // namespace

constinit smart_ptr<I_Disk_Location> I_Disk_Location::spAppLocation;

smart_ptr<I_Disk_Location> I_Disk_Location::GetAppLocation()
{
    std::lock_guard const lock(gAppLocationLock);
    if (!spAppLocation)
        Location::MakeNewAppLocation();
    return spAppLocation;
}

void I_Disk_Location::SetAppLocation(smart_ptr<I_Disk_Location> location)
{
    std::lock_guard const lock(gAppLocationLock);
    std::swap(spAppLocation, location);
}

smart_ptr<I_Disk_Location> I_Disk_Location::GetTempDir()
{
    return CreateRawLocation(platform::temporaryFolder().c_str());
}

smart_ptr<I_Disk_Location> I_Disk_Location::GetTempFile(char const* prefix)
{
    std::string path = platform::temporaryFolder();
    if (prefix)
        path += prefix;
    path += std::to_string(static_cast<uint32_t>(GetTimeStamp_Milliseconds()));
    path += std::to_string(++gTemporaryNameCount);
    return CreateRawLocation(path.c_str());
}

I_Disk_Location* CreateRawLocation(char const* path)
{
    if (!path)
        return new Location;
    String const text(path);
    return new Location(&text);
}

I_Disk_Location* CreateRawLocation(char16_t const* path)
{
    return new Location(path);
}

I_Disk_Location* CreateDiskLocation(char const* path)
{
    return CreateRawLocation(path);
}

I_Disk_Location* CreateDiskLocation(char16_t const* path)
{
    return CreateRawLocation(path);
}

void CheckLocationExists(smart_ptr<I_Disk_Location> location)
{
    if (!location)
        throw xOSFileError(ErrorCode::kFileNotFound);
    if (!location->get_Exists())
        throw xOSFileError(ErrorCode::kFileNotFound, location->get_Path().c_str());
}

} // namespace xeb
