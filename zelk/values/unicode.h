#pragma once

#include "platform/Export.h"

#include <optional>
#include <string>
#include <string_view>

// Conversion between the Unicode encodings. Each function answers nothing for malformed text.

namespace zelk::internal {

WSHARED_API bool is_ascii(std::string_view text) noexcept;

WSHARED_API std::optional<std::u16string> utf8_to_utf16(std::string_view text);
WSHARED_API std::optional<std::string> utf16_to_utf8(std::u16string_view text);
WSHARED_API std::optional<std::u16string> utf32_to_utf16(std::u32string_view text);
WSHARED_API std::optional<std::u32string> utf16_to_utf32(std::u16string_view text);

} // namespace zelk::internal
