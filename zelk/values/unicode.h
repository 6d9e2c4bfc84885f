#pragma once

#include "platform/Export.h"

#include <optional>
#include <string>
#include <string_view>

// Conversion between the Unicode encodings. Each function answers nothing for malformed text.

namespace zelk::internal {

/// Whether a UTF-16 unit, or a code point, is the first or the second half of a surrogate pair.
constexpr bool is_high_surrogate(char32_t unit) noexcept
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool is_low_surrogate(char32_t unit) noexcept
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

WSHARED_API bool is_ascii(std::string_view text) noexcept;
WSHARED_API bool is_valid_utf8(std::string_view text) noexcept;
WSHARED_API bool is_valid_utf16(std::u16string_view text) noexcept;

/// How many units the first character has; `text` must not be empty. In malformed text, a byte counts together with the
/// continuation bytes after it, and an unpaired surrogate alone.
WSHARED_API size_t first_character_size(std::string_view text) noexcept;
WSHARED_API size_t first_character_size(std::u16string_view text) noexcept;

/// The whole units in `bytes`, which need not be aligned.
template <class Unit>
std::basic_string<Unit> units_from_bytes(std::string_view bytes)
{
    std::basic_string<Unit> units(bytes.size() / sizeof(Unit), Unit());
    bytes.copy(reinterpret_cast<char*>(units.data()), units.size() * sizeof(Unit));
    return units;
}

WSHARED_API std::optional<std::u16string> utf8_to_utf16(std::string_view text);
WSHARED_API std::optional<std::string> utf16_to_utf8(std::u16string_view text);
/// The text in UTF-8 for a reader, such as a stream: a surrogate without its partner becomes U+FFFD, so that the rest
/// of the text is not lost with it.
WSHARED_API std::string utf16_to_utf8_replacing(std::u16string_view text);
WSHARED_API std::optional<std::u16string> utf32_to_utf16(std::u32string_view text);
WSHARED_API std::optional<std::u32string> utf16_to_utf32(std::u16string_view text);

// A wide character is a code point or a surrogate, which passes through as one unit.
WSHARED_API std::optional<std::u16string> wide_to_utf16(std::wstring_view text);
WSHARED_API std::wstring utf16_to_wide(std::u16string_view text);

/// Whether `name` is the name of a character, or the corrected name that Unicode gives it as an alias, with letters in
/// either case: the names that a Python escape "\N{...}" takes.
WSHARED_API bool is_character_name(std::u16string_view name);

} // namespace zelk::internal
