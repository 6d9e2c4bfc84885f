#include "platform/Base64.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

constexpr std::string_view kStandardDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kUrlSafeDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

constexpr uint32_t kDigitMask = 63;
constexpr int kDigitBits = 6;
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

constexpr uint32_t kNoDigit = 1u << 31;

/// For each place in a group of four characters, what each character adds to the group's 24 bits, or `kNoDigit`.
constexpr auto kShiftedValues = [] {
    std::array<std::array<uint32_t, 256>, 4> shifted{};
    for (std::size_t place = 0; place < shifted.size(); ++place) {
        for (std::size_t character = 0; character < 256; ++character) {
            uint8_t const value = kValues[character];
            shifted[place][character] = value <= kDigitMask ? uint32_t{value} << kDigitBits * (3 - place) : kNoDigit;
        }
    }
    return shifted;
}();

/// The two digits of each 12 bits, in the order in which they are written, so that a group of three bytes takes two
/// look-ups.
using DigitPairs = std::array<std::array<char, 2>, 1 << 2 * kDigitBits>;

constexpr DigitPairs pairsOf(std::string_view digits)
{
    DigitPairs pairs{};
    for (uint32_t bits = 0; bits < pairs.size(); ++bits)
        pairs[bits] = {digits[bits >> kDigitBits], digits[bits & kDigitMask]};
    return pairs;
}

constexpr DigitPairs kStandardPairs = pairsOf(kStandardDigits);
constexpr DigitPairs kUrlSafePairs = pairsOf(kUrlSafeDigits);

} // namespace

std::size_t encodedBase64Length(std::size_t size, Base64Style style)
{
    std::size_t const rest = size % 3;
    return size / 3 * 4 + (rest == 0 ? 0 : style.padded ? 4 : rest + 1);
}

void encodeBase64(std::string_view bytes, char* out, Base64Style style)
{
    std::string_view const digits = style.urlSafe ? kUrlSafeDigits : kStandardDigits;
    DigitPairs const& pairs = style.urlSafe ? kUrlSafePairs : kStandardPairs;
    auto const* in = reinterpret_cast<uint8_t const*>(bytes.data());
    std::size_t const whole = bytes.size() / 3 * 3;

    constexpr uint32_t kPairMask = (1u << 2 * kDigitBits) - 1;
    for (std::size_t index = 0; index < whole; index += 3, out += 4) {
        uint32_t const group = uint32_t{in[index]} << 16 | uint32_t{in[index + 1]} << 8 | in[index + 2];
        std::memcpy(out, pairs[group >> 2 * kDigitBits].data(), 2);
        std::memcpy(out + 2, pairs[group & kPairMask].data(), 2);
    }

    if (std::size_t const rest = bytes.size() - whole) {
        uint32_t const group = uint32_t{in[whole]} << 16 | (rest == 2 ? uint32_t{in[whole + 1]} << 8 : 0);
        *out++ = digits[group >> 18];
        *out++ = digits[group >> 12 & kDigitMask];
        if (rest == 2)
            *out++ = digits[group >> 6 & kDigitMask];
        if (style.padded)
            std::memset(out, '=', 3 - rest);
    }
}

std::string encodeBase64(std::string_view bytes, Base64Style style)
{
    std::string text(encodedBase64Length(bytes.size(), style), '\0');
    encodeBase64(bytes, text.data(), style);
    return text;
}

std::size_t decodedBase64Capacity(std::size_t length)
{
    return length / 4 * 3 + 2;
}

std::optional<std::size_t> decodeBase64(std::string_view text, char* out)
{
    char* const start = out;
    auto const* in = reinterpret_cast<uint8_t const*>(text.data());
    std::size_t const size = text.size();
    uint32_t group = 0;
    std::size_t digits = 0;
    std::size_t padding = 0;

    for (std::size_t index = 0; index < size;) {
        // Four digits at the start of a group make three bytes at once.
        if (digits % 4 == 0 && padding == 0) {
            for (; index + 4 <= size; index += 4, out += 3) {
                uint32_t const bits = kShiftedValues[0][in[index]] | kShiftedValues[1][in[index + 1]] |
                                      kShiftedValues[2][in[index + 2]] | kShiftedValues[3][in[index + 3]];
                if (bits & kNoDigit)
                    break;
                out[0] = static_cast<char>(bits >> 16);
                out[1] = static_cast<char>(bits >> 8);
                out[2] = static_cast<char>(bits);
                digits += 4;
            }
            if (index == size)
                break;
        }
        uint8_t const value = kValues[in[index++]];
        if (value <= kDigitMask && padding == 0) {
            group = group << kDigitBits | value;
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
    return static_cast<std::size_t>(out - start);
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    std::string bytes(decodedBase64Capacity(text.size()), '\0');
    auto const size = decodeBase64(text, bytes.data());
    if (!size)
        return std::nullopt;
    bytes.resize(*size);
    return bytes;
}

} // namespace platform
