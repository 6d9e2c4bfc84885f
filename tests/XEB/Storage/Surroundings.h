#pragma once

#include "XEB/publ/Storage/I_Disk_Location.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace test {

inline xeb::smart_ptr<xeb::I_Disk_Location> location_of(std::string const& path)
{
    return xeb::CreateRawLocation(path.c_str());
}

/// The bytes of a text file that holds `text`.
inline std::string utf16_file(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t const unit : text)
        bytes += {static_cast<char>(unit), static_cast<char>(unit >> 8)};
    return bytes;
}

/// Sets an environment variable until the end of the scope.
class ScopedVariable {
public:
    ScopedVariable(char const* name, std::string const& value) : m_name(name)
    {
        if (char const* const before = std::getenv(name))
            m_before = before;
        setenv(name, value.c_str(), true);
    }

    ScopedVariable(ScopedVariable const&) = delete;
    ~ScopedVariable() { m_before ? setenv(m_name, m_before->c_str(), true) : unsetenv(m_name); }

private:
    char const* m_name;
    std::optional<std::string> m_before;
};

/// Moves the application's folder until the end of the scope.
struct ScopedAppFolder {
    explicit ScopedAppFolder(std::string const& path) { xeb::I_Disk_Location::SetAppLocation(location_of(path)); }
    ScopedAppFolder(ScopedAppFolder const&) = delete;
    ~ScopedAppFolder() { xeb::I_Disk_Location::SetAppLocation(nullptr); }
};

} // namespace test
