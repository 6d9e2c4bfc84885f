/*
 * Tests text and converts it between UTF-8, UTF-16, UTF-32 and wide characters, with ICU's
 * functions and macros. The UTF-8, UTF-16 and UTF-32 conversions share `convert`, which makes room
 * for the longest result, lets ICU fill it and trims the rest. Between UTF-8 and UTF-16 an ASCII
 * scan comes first, because ASCII has the same unit values in both and can be copied directly. The
 * wide conversions walk the text in loops of their own. No state is kept between calls.
 */
#include "zelk/values/unicode.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <new>
#include <string>

namespace zelk::internal {
namespace {

/// Converts with one of ICU's functions, which makes at most `growth` units of each unit that it reads.
template <class To, class From, class IcuTo, class IcuFrom>
std::optional<std::basic_string<To>> convert(IcuTo* (*function)(IcuTo*, int32_t, int32_t*, IcuFrom const*, int32_t,
                                                                UErrorCode*),
                                             std::basic_string_view<From> text, size_t growth)
{
    // ICU counts in `int32_t`, so the enlarged size must fit one. With a growth of 3, the longest
    // text has 715827882 units. Dividing the limit avoids an overflow in the product.
    if (text.size() > INT32_MAX / growth)
        throw std::bad_alloc();
    std::basic_string<To> result(text.size() * growth, To());
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    function(reinterpret_cast<IcuTo*>(result.data()), static_cast<int32_t>(result.size()), &length,
             reinterpret_cast<IcuFrom const*>(text.data()), static_cast<int32_t>(text.size()), &status);
    // A result that fills the buffer exactly, such as the three bytes of one "中", leaves no room
    // for a terminator. ICU reports that as a warning, which `U_FAILURE` does not count.
    if (U_FAILURE(status))
        return std::nullopt;
    result.resize(length);
    result.shrink_to_fit();
    return result;
}

/// Tests all units together, which the compiler turns into vector code.
template <class Unit, class Text>
bool only_ascii(Text text) noexcept
{
    // A bit above the low seven stays set once a unit brings it in: 0x41 | 0xC3 is 0xC3, which is
    // not below 0x80. Empty text leaves 0 and counts as ASCII.
    Unit bits = 0;
    for (auto const unit : text)
        bits |= static_cast<Unit>(unit);
    return bits < 0x80;
}

} // namespace

bool is_ascii(std::string_view text) noexcept
{
    return only_ascii<unsigned char>(text);
}

bool is_valid_utf8(std::string_view text) noexcept
{
    if (is_ascii(text))
        return true;
    auto const* bytes = reinterpret_cast<uint8_t const*>(text.data());
    UChar32 codePoint = 0;
    // `U8_NEXT` moves the index on and sets a negative code point for a malformed sequence, which
    // ends the loop. Starting from 0 lets the loop begin.
    for (size_t index = 0; index < text.size() && codePoint >= 0;)
        U8_NEXT(bytes, index, text.size(), codePoint);
    return codePoint >= 0;
}

bool is_valid_utf16(std::u16string_view text) noexcept
{
    for (size_t index = 0; index < text.size();) {
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), index, text.size(), codePoint);
        // `U16_NEXT` joins a proper pair, so D83D DE00 arrives as 1F600. A surrogate that is still
        // one here had no partner.
        if (U_IS_SURROGATE(codePoint))
            return false;
    }
    return true;
}

size_t first_character_size(std::string_view text) noexcept
{
    // The first byte is counted unseen, then the trail bytes after it: C3 A9 61 gives 2.
    size_t size = 1;
    while (size < text.size() && U8_IS_TRAIL(text[size]))
        ++size;
    return size;
}

size_t first_character_size(std::u16string_view text) noexcept
{
    return text.size() > 1 && U16_IS_LEAD(text[0]) && U16_IS_TRAIL(text[1]) ? 2 : 1;
}

std::optional<std::u16string> utf8_to_utf16(std::string_view text)
{
    if (is_ascii(text))
        return std::u16string(text.begin(), text.end());
    // No UTF-8 sequence makes more units than it has bytes: two bytes make one unit, and four make
    // a surrogate pair.
    return convert<char16_t>(u_strFromUTF8, text, 1);
}

std::optional<std::string> utf16_to_utf8(std::u16string_view text)
{
    if (only_ascii<char16_t>(text))
        return std::string(text.begin(), text.end());
    // One unit needs at most three bytes. A surrogate pair needs four for its two units, which is
    // less for each.
    return convert<char>(u_strToUTF8, text, 3);
}

std::string utf16_to_utf8_replacing(std::u16string_view text)
{
    constexpr UChar32 REPLACEMENT_CHARACTER = 0xFFFD;
    if (only_ascii<char16_t>(text))
        return std::string(text.begin(), text.end());
    // `convert` takes a plain function pointer with six parameters. The `+` turns the lambda into
    // one, with the replacement fixed and ICU's count of replacements left out.
    constexpr auto replacing =
        +[](char* to, int32_t capacity, int32_t* length, UChar const* from, int32_t size, UErrorCode* status) {
            return u_strToUTF8WithSub(to, capacity, length, from, size, REPLACEMENT_CHARACTER, nullptr, status);
        };
    // Every unit has a form now, and room is made for the longest.
    return convert<char>(replacing, text, 3).value();
}

std::optional<std::u16string> utf32_to_utf16(std::u32string_view text)
{
    // A code point above U+FFFF becomes two units, hence the growth of 2.
    return convert<char16_t>(u_strFromUTF32, text, 2);
}

std::optional<std::u32string> utf16_to_utf32(std::u16string_view text)
{
    return convert<char32_t>(u_strToUTF32, text, 1);
}

std::optional<std::u16string> wide_to_utf16(std::wstring_view text)
{
    std::u16string units;
    units.reserve(text.size());
    for (wchar_t const character : text) {
        auto const codePoint = static_cast<uint32_t>(character);
        // The cast to unsigned makes a negative character a huge number, so this one test refuses
        // both ends of the range.
        if (codePoint > UCHAR_MAX_VALUE)
            return std::nullopt;
        if (U_IS_BMP(codePoint))
            units.push_back(static_cast<char16_t>(codePoint));
        else
            units.append({U16_LEAD(codePoint), U16_TRAIL(codePoint)});
    }
    return units;
}

std::wstring utf16_to_wide(std::u16string_view text)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (size_t index = 0; index < text.size();) {
        UChar32 codePoint = 0;
        U16_NEXT(text.data(), index, text.size(), codePoint);
        wide.push_back(static_cast<wchar_t>(codePoint));
    }
    return wide;
}

bool is_character_name(std::u16string_view name)
{
    // Besides refusing names that cannot match, this makes the narrowing to `char` below lossless.
    if (name.empty() || !only_ascii<char16_t>(name))
        return false;
    std::string const ascii(name.begin(), name.end());
    // ICU reads the name up to its first NUL, so "SPACE" followed by a NUL and more text would
    // pass as "SPACE".
    if (ascii.find('\0') != std::string::npos)
        return false;
    for (UCharNameChoice const choice : {U_UNICODE_CHAR_NAME, U_CHAR_NAME_ALIAS}) {
        // The status must be fresh for each choice, since ICU functions do nothing when they are
        // given a failed one.
        UErrorCode status = U_ZERO_ERROR;
        u_charFromName(choice, ascii.c_str(), &status);
        if (U_SUCCESS(status))
            return true;
    }
    return false;
}

} // namespace zelk::internal
