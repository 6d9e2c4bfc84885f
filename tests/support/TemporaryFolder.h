#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// A new, empty folder that is removed with its contents at the end of the scope.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder(TemporaryFolder const&) = delete;
    TemporaryFolder& operator=(TemporaryFolder const&) = delete;

    std::filesystem::path const& path() const { return m_path; }

    /// The full path of `name` in the folder.
    std::string operator/(std::string_view name) const { return m_path / name; }

    /// Makes the file `name` with these bytes and returns its full path.
    std::string write(std::string_view name, std::string_view bytes) const;

    /// The bytes of the file `name`. Throws when there is no such file.
    std::string read(std::string_view name) const;

private:
    std::filesystem::path m_path;
};

} // namespace test
