#include "platform/Disk.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

namespace platform {

DiskKind diskKind(char const* path)
{
    namespace fs = std::filesystem;

    struct stat status{};
    if (stat(path, &status) != 0)
        return DiskKind::None;

    std::string const number = std::to_string(major(status.st_dev)) + ':' + std::to_string(minor(status.st_dev));
    std::error_code error;
    fs::path device = fs::canonical("/sys/dev/block/" + number, error);
    if (error)
        return DiskKind::None;
    if (fs::exists(device / "partition", error))
        device = device.parent_path();

    if (device.filename().string().starts_with("nvme"))
        return DiskKind::Nvme;
    bool const solid = std::ifstream(device / "queue/rotational").get() == '0';
    return solid ? DiskKind::SolidState : DiskKind::Rotating;
}

uint64_t availableSpace(char const* path)
{
    struct statvfs volume{};
    return statvfs(path, &volume) == 0 ? uint64_t{volume.f_bavail} * volume.f_frsize : 0;
}

} // namespace platform
