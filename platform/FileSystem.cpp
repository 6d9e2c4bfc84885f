#include "platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include <dirent.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

bool pathExists(char const* path)
{
    return access(path, F_OK) == 0;
}

bool isFolder(char const* path)
{
    std::error_code ignored;
    return fs::is_directory(path, ignored);
}

bool isReadOnly(char const* path)
{
    constexpr fs::perms kWriteBits = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    std::error_code error;
    fs::perms const permissions = fs::status(path, error).permissions();
    return !error && (permissions & kWriteBits) == fs::perms::none;
}

bool isAccessible(char const* path)
{
    return access(path, R_OK | W_OK) == 0;
}

uint64_t fileSize(char const* path)
{
    std::error_code error;
    uint64_t const size = fs::file_size(path, error);
    return error ? 0 : size;
}

void makeFolder(char const* path)
{
    std::error_code ignored;
    fs::create_directory(path, ignored);
}

std::vector<std::string> listFolder(char const* path)
{
    struct Close {
        void operator()(DIR* folder) const { closedir(folder); }
    };

    std::vector<std::string> names;
    if (std::unique_ptr<DIR, Close> const folder{opendir(path)}) {
        while (dirent const* entry = readdir(folder.get()))
            names.emplace_back(entry->d_name);
    }
    return names;
}

std::string programFolder()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

std::string temporaryFolder()
{
    std::string folder = environmentValue("TMPDIR");
    if (folder.empty())
        folder = P_tmpdir;
    if (!folder.ends_with('/'))
        folder += '/';
    return folder;
}

std::string userDataFolder()
{
    std::string folder = environmentValue("XDG_DATA_HOME");
    if (folder.empty()) {
        std::string const home = environmentValue("HOME");
        if (home.empty())
            return {};
        folder = home + "/.local/share";
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

std::string environmentValue(char const* name)
{
    char const* const value = std::getenv(name);
    return value ? value : "";
}

} // namespace platform
