#include "platform/Base64.h"
#include "zelk/core/Error.h"
#include "zelk/objects/object_value_byte_array.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/Base64Options.h"
#include "zelk/values/ByteArray.h"

#include <array>
#include <cstring>
#include <optional>

// The members of ByteArray that write it as base64 or hexadecimal text, and read it back.

namespace zelk {

using namespace internal;

namespace {

constexpr std::string_view HEX_DIGITS = "0123456789ABCDEF";
constexpr int BITS_PER_DIGIT = 4;
constexpr int8_t WHITE_SPACE = -1;
constexpr int8_t NO_DIGIT = -2;

/// The two digits of each byte, so that a byte takes one look-up.
constexpr auto HEX_PAIRS = [] {
    std::array<std::array<char, 2>, 256> pairs{};
    for (size_t byte = 0; byte < pairs.size(); ++byte)
        pairs[byte] = {HEX_DIGITS[byte / HEX_DIGITS.size()], HEX_DIGITS[byte % HEX_DIGITS.size()]};
    return pairs;
}();

/// What each byte is worth in hexadecimal text.
constexpr auto HEX_VALUES = [] {
    std::array<int8_t, 256> values;
    values.fill(NO_DIGIT);
    for (char const space : std::string_view(" \t\n\v\f\r"))
        values[space] = WHITE_SPACE;
    for (std::string_view const digits : {HEX_DIGITS, std::string_view("0123456789abcdef")}) {
        for (size_t value = 0; value < digits.size(); ++value)
            values[digits[value]] = static_cast<int8_t>(value);
    }
    return values;
}();

ByteArray terminated_copy(std::string_view bytes)
{
    return adopt<ByteArray>(object_value_byte_array::create(bytes, true));
}

Result<ByteArray> decode_hex(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size() / 2);
    std::optional<int> high;
    for (char const character : text) {
        int8_t const value = HEX_VALUES[static_cast<unsigned char>(character)];
        if (value == WHITE_SPACE)
            continue;
        if (value == NO_DIGIT)
            return Error(String("Invalid character: {}.").arg(static_cast<int8_t>(character)));
        if (high) {
            bytes.push_back(static_cast<char>(*high << BITS_PER_DIGIT | value));
            high.reset();
        } else {
            high = value;
        }
    }
    if (high)
        return Error("Unterminated string.");
    return terminated_copy(bytes);
}

Result<ByteArray> decode_base64(std::string_view text)
{
    if (text.empty())
        return ByteArray();
    if (auto const bytes = platform::decodeBase64(text))
        return terminated_copy(*bytes);
    return Error("Invalid Base64 data.");
}

/// The digits are ASCII, so they are written straight into the text.
String encode_base64(std::string_view bytes, platform::Base64Style style)
{
    size_t const length = platform::encodedBase64Length(bytes.size(), style);
    if (length == 0)
        return {};
    auto text = object_value_string::create_blank<char>(length);
    platform::encodeBase64(bytes, text.units, style);
    return unchecked_cast<String>(std::move(text.object));
}

} // namespace

Result<ByteArray> ByteArray::fromBase64(ByteArray const& text)
{
    return errors_as_values([&] { return decode_base64(text.view()); });
}

Result<ByteArray> ByteArray::fromHex(ByteArray const& text)
{
    return errors_as_values([&] { return decode_hex(text.view()); });
}

String ByteArray::toBase64() const
{
    return encode_base64(view(), {});
}

String ByteArray::toBase64(Base64Options const& options) const
{
    int64_t const flags = options.value();
    return encode_base64(view(), {.urlSafe = (flags & Base64Options::URL_SAFE) != 0,
                                  .padded = (flags & Base64Options::OMIT_PADDING) == 0});
}

String ByteArray::toHex() const
{
    if (isEmpty())
        return {};
    auto text = object_value_string::create_blank<char>(spans::checked_size(size(), 2));
    char* const out = text.units;
    std::string_view const bytes = view();
    for (size_t index = 0; index < bytes.size(); ++index)
        std::memcpy(out + 2 * index, HEX_PAIRS[static_cast<unsigned char>(bytes[index])].data(), 2);
    return unchecked_cast<String>(std::move(text.object));
}

} // namespace zelk
