/*
 * Owns a uniquely named folder for as long as the object lives.
 */
#include "tests/support/TemporaryFolder.h"

#include "tests/support/Bytes.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace test {

TemporaryFolder::TemporaryFolder()
{
    // mkdtemp overwrites the X's in place, so the string then holds the real path.
    std::string pattern = std::filesystem::temp_directory_path() / "wshared-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), pattern);
    m_path = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code, remove_all reports failure without throwing from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

std::string TemporaryFolder::write(std::string_view name, std::string_view bytes) const
{
    // The temporary stream closes here, flushing the bytes before the path is returned.
    std::ofstream(m_path / name, std::ios::binary) << bytes;
    return *this / name;
}

std::string TemporaryFolder::read(std::string_view name) const
{
    return read_file(m_path / name);
}

} // namespace test
