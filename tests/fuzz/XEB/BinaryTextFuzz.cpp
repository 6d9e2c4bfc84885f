// Bytes written as base64, hexadecimal or binary digits.

#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Util_classes/BinString.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "tests/fuzz/XEB/support/Input.h"

using namespace xeb;

namespace {

// The decoder reads the text's length from `length` and overwrites it with the number of bytes it
// made, so `bytes` can only be built after the call. The block is the caller's to release, and
// goes back through `FreeStringA` once it is copied.
template <class Char>
std::string decode(uint8_t* (*decoder)(Char const*, uint32_t&), std::basic_string_view<Char> text)
{
    auto length = static_cast<uint32_t>(text.size());
    uint8_t* const block = decoder(text.data(), length);
    std::string const bytes(block, block + length);
    FreeStringA(block);
    return bytes;
}

} // namespace

void fuzz::run(std::string_view input)
{
    std::u16string const units = as_units(input);
    DataFromBase64(String(input));
    DataFromBase64(String(units));
    decode<char>(DataFromHexString, input);
    decode<char16_t>(DataFromHexString, units);
    decode<char>(DataFromBinString, input);
    decode<char16_t>(DataFromBinString, units);

    auto const* const bytes = reinterpret_cast<uint8_t const*>(input.data());
    auto const size = static_cast<uint32_t>(input.size());
    // What the encoders write must decode to the same bytes. The base64 decoder gives a text with
    // one unit per byte, so it is compared with the widened input: 0xFF has to come back as the
    // unit 0x00FF.
    require(DataFromBase64(DataToBase64(bytes, size, true)).view() == widened(input));
    require(decode<char16_t>(DataFromHexString, DataToHexString(bytes, size).view()) == input);
    require(decode<char16_t>(DataFromBinString, DataToBinString(bytes, size).view()) == input);
}
