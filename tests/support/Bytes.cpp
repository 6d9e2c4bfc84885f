/*
 * Converts between raw bytes and hexadecimal text, and reads whole files into strings.
 */
#include "tests/support/Bytes.h"

#include <fstream>
#include <sstream>

namespace test {

std::string to_hex(std::string_view bytes)
{
    constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned, since a negative char would index outside the digits; 0xAF gives "af".
    for (unsigned char const byte : bytes)
        hex += {kDigits[byte >> 4], kDigits[byte & 0xF]};
    return hex;
}

std::string from_hex(std::string_view digits)
{
    constexpr int kBase = 16;
    std::istringstream stream{std::string(digits)};
    std::string bytes;
    for (char high = 0, low = 0; stream >> high >> low;)
        bytes += static_cast<char>(std::stoi(std::string{high, low}, nullptr, kBase));
    return bytes;
}

std::string read_file(std::filesystem::path const& path)
{
    // file_size throws for a missing path, before any stream is opened.
    std::string bytes(std::filesystem::file_size(path), '\0');
    std::ifstream(path, std::ios::binary).read(bytes.data(), std::streamsize(bytes.size()));
    return bytes;
}

} // namespace test
