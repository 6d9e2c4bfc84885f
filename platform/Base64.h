#pragma once

#include <cstddef>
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

/// The number of characters that `encodeBase64` writes for `size` bytes.
std::size_t encodedBase64Length(std::size_t size, Base64Style style = {});

/// Writes the text of `bytes` to `out`, which has room for `encodedBase64Length` characters.
void encodeBase64(std::string_view bytes, char* out, Base64Style style = {});

std::string encodeBase64(std::string_view bytes, Base64Style style = {});

/// The most bytes that a text of `length` characters decodes to.
std::size_t decodedBase64Capacity(std::size_t length);

/// Accepts both alphabets and skips spaces, tabs, form feeds and line ends. Padding is optional,
/// but must complete the last group where it is present. Writes the bytes to `out`, which has room for
/// `decodedBase64Capacity` of them, and gives their number; empty when `text` is not base64, and `out`
/// then holds no meaning.
std::optional<std::size_t> decodeBase64(std::string_view text, char* out);

/// The same into a string of its own.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace platform
