/*
 * Maps letter case one code point at a time with utf8proc: `map_case` decodes, maps and encodes
 * again until nothing can be taken.
 */
#include "zelk/values/letter_case.h"

#include <utf8proc.h>

#include <array>
#include <utility>

namespace zelk::internal {

std::optional<char32_t> take_code_point(std::string_view& text) noexcept
{
    utf8proc_int32_t codePoint = 0;
    auto const size =
        utf8proc_iterate(reinterpret_cast<utf8proc_uint8_t const*>(text.data()), std::ssize(text), &codePoint);
    // Zero means that the text is empty, a negative size that it is malformed. Both leave `text`
    // alone.
    if (size <= 0)
        return std::nullopt;
    text.remove_prefix(size);
    return static_cast<char32_t>(codePoint);
}

char32_t to_lower_case(char32_t codePoint) noexcept
{
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(codePoint)));
}

char32_t to_upper_case(char32_t codePoint) noexcept
{
    // Unicode gives it no simple upper case, though utf8proc does.
    constexpr char32_t SHARP_S = 0xDF;
    if (codePoint == SHARP_S)
        return codePoint;
    return static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(codePoint)));
}

std::string map_case(std::string_view text, case_mapping first, case_mapping others)
{
    std::string mapped;
    // Only a first estimate, since a mapped code point can take another number of bytes: U+0131
    // has two, its upper case "I" one.
    mapped.reserve(text.size());
    case_mapping map = first;
    // The loop tests whether there is a code point, not its value, so U+0000 does not end it.
    while (auto const codePoint = take_code_point(text)) {
        std::array<utf8proc_uint8_t, 4> bytes;
        auto const size = utf8proc_encode_char(static_cast<utf8proc_int32_t>(map(*codePoint)), bytes.data());
        mapped.append(reinterpret_cast<char const*>(bytes.data()), size);
        map = others;
    }
    return mapped;
}

} // namespace zelk::internal
