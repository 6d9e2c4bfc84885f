#pragma once

#include "XEB/publ/Values/ShortText.h"
#include "platform/Export.h"

#include <string_view>

// The text of a number as every kind of value reads and writes it. `Number` is one of `StoredNumbers`.
// Nothing here allocates or reads past the text it is given.

namespace xeb {

/// The text from `begin` to its terminator. A null `begin` gives a view whose `data()` is null.
template <class Char>
std::basic_string_view<Char> TextFrom(Char const* begin)
{
    return begin ? std::basic_string_view<Char>(begin) : std::basic_string_view<Char>();
}

/// The text from `begin` to its terminator or to `end`, whichever comes first; `end` may be null. A null `begin`
/// gives a view whose `data()` is null.
template <class Char>
std::basic_string_view<Char> TextBetween(Char const* begin, Char const* end)
{
    if (!begin || !end)
        return TextFrom(begin);
    std::basic_string_view<Char> const text(begin, end);
    return text.substr(0, text.find(Char{}));
}

/// The first `maxChars` units of `text`, with "?" for those outside ASCII.
WSHARED_API ShortText NarrowText(std::u16string_view text, size_t maxChars = ShortText::kCapacity);

/// Whether the first four characters are "TRUE" in any case.
WSHARED_API bool StartsWithTrue(std::string_view text);

/// "1" or "0" for a `bool`, "%G" for a floating number, and plain decimal otherwise.
template <class Number>
WSHARED_API ShortText PrintNumber(Number number);

/// "%.*G".
WSHARED_API ShortText PrintGeneral(double number, int32_t digits);

/// The number at the start of `text`, or 0. "TRUE..." is 1, except as a `uint8_t`; a `bool` is true for that and
/// for a leading "1". An integer saturates at 32 or 64 bits and is then cut to its type. As a `uint64_t`, a text
/// without a number gives `current`.
template <class Number>
WSHARED_API Number ReadNumber(std::string_view text, Number current = {});

/// The same for UTF-16, of which as many units count as the longest 32-bit, 64-bit or floating number has. A text
/// without a number always gives 0.
template <class Number>
WSHARED_API Number ReadNumber(std::u16string_view text, Number current = {});

/// Write at most `maxChars` characters of `PrintNumber` and a terminator, and return the terminator's address.
WSHARED_API char16_t* u_uctos(uint8_t const* number, char16_t* buffer, int32_t maxChars);
WSHARED_API char16_t* u_ustos(uint16_t const* number, char16_t* buffer, int32_t maxChars);
WSHARED_API char16_t* u_stos(int16_t const* number, char16_t* buffer, int32_t maxChars);
WSHARED_API char16_t* u_ulltos(uint64_t const* number, char16_t* buffer, int32_t maxChars);
WSHARED_API char16_t* u_dtos(double const* number, char16_t* buffer, int32_t maxChars);

} // namespace xeb
