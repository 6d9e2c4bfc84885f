#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace test {

/// The bytes as lower-case hexadecimal digits.
std::string to_hex(std::string_view bytes);

/// The bytes that pairs of hexadecimal digits stand for; white space between the pairs is skipped.
std::string from_hex(std::string_view digits);

/// The bytes of a file. Throws when there is no such file.
std::string read_file(std::filesystem::path const& path);

} // namespace test
