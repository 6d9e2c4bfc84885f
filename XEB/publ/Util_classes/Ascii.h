#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

/// The character tests of the C library for ASCII alone, so that they do not depend on the process's locale.
/// They take bytes and UTF-16 units alike.
namespace xeb::ascii {

constexpr bool IsAscii(int32_t character)
{
    return character >= 0 && character < 0x80;
}

template <class Char>
constexpr bool AllAscii(std::basic_string_view<Char> text)
{
    // Without an early exit the loop is vectorised.
    Char seen = 0;
    for (Char const character : text)
        seen |= character;
    return IsAscii(seen);
}

constexpr bool IsSpace(int32_t character)
{
    return character == ' ' || (character >= '\t' && character <= '\r');
}

constexpr bool IsDigit(int32_t character)
{
    return character >= '0' && character <= '9';
}

constexpr bool IsPrintable(int32_t character)
{
    return character >= ' ' && character <= '~';
}

template <class Char>
constexpr Char ToLower(Char character)
{
    return character >= 'A' && character <= 'Z' ? static_cast<Char>(character - 'A' + 'a') : character;
}

template <class Char>
constexpr Char ToUpper(Char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<Char>(character - 'a' + 'A') : character;
}

/// The value of a hexadecimal digit of either case.
constexpr std::optional<uint8_t> HexValue(int32_t character)
{
    if (IsDigit(character))
        return static_cast<uint8_t>(character - '0');
    int32_t const letter = ToLower(character);
    if (letter >= 'a' && letter <= 'f')
        return static_cast<uint8_t>(letter - 'a' + 10);
    return std::nullopt;
}

constexpr bool EqualsIgnoringCase(std::string_view left, std::string_view right)
{
    return std::ranges::equal(left, right, {}, ToLower<char>, ToLower<char>);
}

} // namespace xeb::ascii
