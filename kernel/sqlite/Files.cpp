#include "kernel/sqlite/Files.h"

#include "XEB/publ/Core/Slots.h"
#include "kernel/sqlite/Errors.h"
#include "kernel/sqlite/Utf8.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <random>

namespace kernel::sqlite {
namespace {

void ThrowIfFailed(std::error_code const& error, std::string const& path)
{
    if (error)
        Fail<xOSFileError>(path + ": " + error.message());
}

} // namespace

std::string PathOf(I_Location const* location)
{
    if (!location || location->get_Path().isEmpty())
        Fail<xOSFileError>("The location has no path.");
    // No absolute path can be taken for a URI, or for one of SQLite's special names.
    std::string const path = ToUtf8(location->get_Path());
    std::error_code error;
    std::string const absolute = std::filesystem::absolute(path, error);
    ThrowIfFailed(error, path);
    return absolute;
}

bool FileExists(std::string const& path)
{
    std::error_code ignored;
    return std::filesystem::is_regular_file(path, ignored);
}

uint64_t SizeOfFile(std::string const& path)
{
    std::error_code error;
    uint64_t const size = std::filesystem::file_size(path, error);
    ThrowIfFailed(error, path);
    return size;
}

void CreateNewFile(std::string const& path)
{
    std::FILE* const file = std::fopen(path.c_str(), "wx");
    if (!file)
        ThrowIfFailed({errno, std::generic_category()}, path);
    std::fclose(file);
}

void RemoveDatabaseFiles(std::string const& path)
{
    // The file goes first: without its journal, a file that needs it would be damaged.
    for (char const* const suffix : {"", gwSqlite_journal_sfx, gwSqlite_wal_sfx, gwSqlite_shm_sfx}) {
        std::error_code error;
        std::filesystem::remove(path + suffix, error);
        ThrowIfFailed(error, path + suffix);
    }
}

ScratchFile::ScratchFile(std::string neighbour)
    : m_neighbour(std::move(neighbour)), m_path(m_neighbour + "-" + std::to_string(std::random_device()()))
{
    CreateNewFile(m_path);
    // It will hold what the neighbour holds, and so is for the same eyes.
    std::error_code error;
    if (auto const status = std::filesystem::status(m_neighbour, error); is_regular_file(status))
        std::filesystem::permissions(m_path, status.permissions() | std::filesystem::perms::owner_write, error);
}

ScratchFile::~ScratchFile()
{
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
}

void ScratchFile::ReplaceNeighbour()
{
    std::error_code error;
    std::filesystem::rename(m_path, m_neighbour, error);
    ThrowIfFailed(error, m_neighbour);
}

} // namespace kernel::sqlite
