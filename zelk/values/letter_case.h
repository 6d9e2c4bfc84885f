#pragma once

#include <optional>
#include <string>
#include <string_view>

// The simple case mappings of Unicode, which take one code point to one code point.

namespace zelk::internal {

/// Removes the first code point from UTF-8 `text` and answers it. A malformed sequence stays, and answers nothing.
std::optional<char32_t> take_code_point(std::string_view& text) noexcept;

char32_t to_lower_case(char32_t codePoint) noexcept;
char32_t to_upper_case(char32_t codePoint) noexcept;

using case_mapping = char32_t (*)(char32_t) noexcept;

/// UTF-8 `text` with every code point mapped, up to the first malformed sequence. `first` maps the first one.
std::string map_case(std::string_view text, case_mapping first, case_mapping others);

} // namespace zelk::internal
