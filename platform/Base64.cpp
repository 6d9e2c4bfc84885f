#include "platform/Base64.h"

#include <array>
#include <cstdint>

namespace platform {
namespace {

constexpr std::string_view kStandardDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafeDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr uint32_t kDigitMask = 63;
constexpr uint8_t kSpace = 64;
constexpr uint8_t kPadding = 65;
constexpr uint8_t kInvalid = 66;

/// For each character, its value as a digit or one of the three marks above.
constexpr auto kValues = [] {
    std::array<uint8_t, 256> values{};
    values.fill(kInvalid);
    for (uint8_t value = 0; value <= kDigitMask; ++value) {
        values[static_cast<uint8_t>(kStandardDigits[value])] = value;
        values[static_cast<uint8_t>(kUrlSafeDigits[value])] = value;
    }
    for (char const space : std::string_view(" \t\n\f\r"))
        values[static_cast<uint8_t>(space)] = kSpace;
    values['='] = kPadding;
    return values;
}();

} // namespace

std::string encodeBase64(std::string_view bytes, Base64Style style)
{
    std::string_view const digits = style.urlSafe ? kUrlSafeDigits : kStandardDigits;
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    char* out = text.data();

    auto const byteAt = [bytes](std::size_t index) -> uint32_t { return static_cast<uint8_t>(bytes[index]); };
    auto const writeGroup = [&](uint32_t group) {
        *out++ = digits[group >> 18];
        *out++ = digits[group >> 12 & kDigitMask];
        *out++ = digits[group >> 6 & kDigitMask];
        *out++ = digits[group & kDigitMask];
    };

    std::size_t index = 0;
    for (; index + 3 <= bytes.size(); index += 3)
        writeGroup(byteAt(index) << 16 | byteAt(index + 1) << 8 | byteAt(index + 2));

    if (std::size_t const rest = bytes.size() - index) {
        writeGroup(byteAt(index) << 16 | (rest == 2 ? byteAt(index + 1) << 8 : 0));
        std::size_t const unused = 3 - rest;
        text.replace(text.size() - unused, unused, style.padded ? unused : 0, '=');
    }
    return text;
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    std::string bytes(text.size() / 4 * 3 + 2, '\0');
    char* out = bytes.data();
    uint32_t group = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;

    for (char const character : text) {
        uint8_t const value = kValues[static_cast<uint8_t>(character)];
        if (value <= kDigitMask && padding == 0) {
            group = group << 6 | value;
            // Every digit but the first of a group completes a byte.
            if (std::size_t const place = digits++ % 4)
                *out++ = static_cast<char>(group >> (6 - 2 * place));
        } else if (value == kPadding) {
            ++padding;
        } else if (value != kSpace) {
            return std::nullopt;
        }
    }

    std::size_t const lastGroup = digits % 4;
    if (lastGroup == 1 || (padding != 0 && padding != (4 - lastGroup) % 4))
        return std::nullopt;
    bytes.resize(static_cast<std::size_t>(out - bytes.data()));
    return bytes;
}

} // namespace platform
