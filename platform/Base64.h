#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// The base64 of RFC 4648, shared by both libraries.
struct Base64Style {
    /// "-" and "_" in place of "+" and "/".
    bool urlSafe = false;
    bool padded = true;
};

std::string encodeBase64(std::string_view bytes, Base64Style style = {});

/// Accepts both alphabets and skips spaces, tabs, form feeds and line ends. Padding is optional,
/// but must complete the last group where it is present. Empty when `text` is not base64.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace platform
