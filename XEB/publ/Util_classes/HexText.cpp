/*
 * Converts bytes to hex text and back. Both writers compute the exact length of the text first and
 * then fill it in one pass through `WritePairs`, so a change to the layout has to change the size
 * formula with it. The two readers share `ReadPairs` and differ in the character type and the test
 * for white space.
 */
#include "XEB/publ/Util_classes/HexText.h"

#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/CallerBlock.h"
#include "XEB/publ/Util_classes/StringBuilding.h"

#include <span>

namespace xeb {
namespace {

constexpr size_t kBytesPerLine = 16;

/// Two digits and the character after them.
constexpr size_t kColumnsPerByte = 3;

// The third character of each entry stays 0 and ends the text: 0x3F gives "3F" and its terminator.
constexpr std::array<char[3], 256> MakeHexTable()
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::array<char[3], 256> table{};
    for (size_t byte = 0; byte < table.size(); ++byte) {
        table[byte][0] = kDigits[byte >> 4];
        table[byte][1] = kDigits[byte & 0xF];
    }
    return table;
}

/// Writes the pairs of `bytes` with spaces between them.
char16_t* WritePairs(char16_t* out, std::span<uint8_t const> bytes)
{
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0)
            *out++ = u' ';
        out = std::copy_n(sHex[bytes[i]], 2, out);
    }
    return out;
}

char16_t* WriteCharacters(char16_t* out, std::span<uint8_t const> line)
{
    // Pads the hex area to 48 columns. A line of 4 bytes has filled 11, so 1 + 3 * 12 = 37 spaces
    // follow.
    out = std::fill_n(out, 1 + kColumnsPerByte * (kBytesPerLine - line.size()), u' ');
    *out++ = u'\t';
    for (uint8_t const byte : line)
        *out++ = ascii::IsPrintable(byte) ? byte : u'.';
    return out;
}

template <class Char, class IsSpace>
uint8_t* ReadPairs(Char const* text, uint32_t& length, IsSpace isSpace)
{
    if (!text)
        return nullptr;

    // Each byte takes two digits, so half the characters is the most that can be needed; white
    // space only lowers it.
    auto* const bytes = internal::NewCallerBlock<uint8_t>(length / 2);
    uint32_t digitCount = 0;
    uint8_t pair = 0;
    for (Char const character : std::span(text, length)) {
        if (isSpace(character))
            continue;
        // `pair` needs no reset, as older digits are shifted out of its 8 bits.
        pair = static_cast<uint8_t>(pair << 4 | ascii::HexValue(character).value_or(0));
        // "1A 2" stores 0x1A at the second digit; the third completes no pair, so `length` becomes
        // 1.
        if (++digitCount % 2 == 0)
            bytes[digitCount / 2 - 1] = pair;
    }
    length = digitCount / 2;
    return bytes;
}

} // namespace

// Initialized at compile time, so initializers of other static objects can already use it.
constinit std::array<char[3], 256> const sHex = MakeHexTable();

String DataToHexString(uint8_t const* data, uint32_t length, bool showCharacters, uint32_t indent)
{
    // The hex area, the tab after it and the line feed.
    constexpr uint64_t kLineFrame = kColumnsPerByte * kBytesPerLine + 2;
    uint64_t const tabs = indent > 0 ? uint64_t{indent} + 1 : 0;
    uint64_t const lines = (uint64_t{length} + kBytesPerLine - 1) / kBytesPerLine;
    // 20 bytes with characters and no indent make 2 lines: 2 * 50 + 20 = 120. Without characters,
    // the line feed takes the place of the last pair's space, which gives 3 * 20 = 60.
    uint64_t const size = lines * tabs + (showCharacters ? lines * kLineFrame + length : kColumnsPerByte * length);

    return internal::BuildString(size, [&](char16_t* out) {
        for (std::span rest(data, length); !rest.empty();) {
            auto const line = rest.first(std::min(rest.size(), kBytesPerLine));
            rest = rest.subspan(line.size());

            out = WritePairs(std::fill_n(out, tabs, u'\t'), line);
            if (showCharacters)
                out = WriteCharacters(out, line);
            *out++ = u'\n';
        }
    });
}

String DataToHexString_Simple(uint8_t const* data, uint32_t length)
{
    if (length == 0)
        return {};
    // No space follows the last pair. For no bytes the subtraction would wrap around, hence the
    // early return.
    return internal::BuildString(kColumnsPerByte * length - 1, [&](char16_t* out) { WritePairs(out, {data, length}); });
}

uint8_t* DataFromHexString(char const* text, uint32_t& length)
{
    return ReadPairs(text, length, ascii::IsSpace);
}

uint8_t* DataFromHexString(char16_t const* text, uint32_t& length)
{
    return ReadPairs(text, length, internal::RequireSlot(pwu_isspace));
}

} // namespace xeb
