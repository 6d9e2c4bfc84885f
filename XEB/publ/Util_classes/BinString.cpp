/*
 * Turns bytes into text of ones and zeros and back. ReadDigits does the reading for both character
 * types, and the length parameter serves as input and output, changing its unit on the way.
 */
#include "XEB/publ/Util_classes/BinString.h"

#include "XEB/publ/Util_classes/CallerBlock.h"
#include "XEB/publ/Util_classes/StringBuilding.h"

#include <cstdlib>

namespace xeb {
namespace {

constexpr uint32_t kDigitsPerByte = 8;

template <class Char>
void ReadDigits(Char const* text, unsigned char* target, uint32_t& length)
{
    if (!text)
        return;
    // From here on the length counts bytes: 19 characters give 2, and the last 3 are not read.
    length /= kDigitsPerByte;
    for (uint32_t index = 0; index < length; ++index) {
        unsigned byte = 0;
        // Each digit shifts the earlier ones up, so "00000101" becomes 5.
        for (uint32_t digit = 0; digit < kDigitsPerByte; ++digit)
            byte = byte << 1 | (*text++ == '1');
        target[index] = static_cast<unsigned char>(byte);
    }
}

template <class Char>
unsigned char* ReadDigitsIntoNewBlock(Char const* text, uint32_t& length)
{
    if (!text)
        return nullptr;
    // The block is sized before ReadDigits runs, because that call divides the length itself.
    auto* const block = internal::NewCallerBlock<unsigned char>(length / kDigitsPerByte);
    ReadDigits(text, block, length);
    return block;
}

} // namespace

String DataToBinString(void const* data, uint32_t length)
{
    if (!data || length == 0)
        return {};
    // The product is taken in 64 bits, as 0x20000000 bytes already need more digits than 32 bits
    // can count. The inner call changes only this function's copy of the length.
    return internal::BuildString(uint64_t{length} * kDigitsPerByte,
                                 [&](char16_t* digits) { DataToBinString(data, digits, length); });
}

void DataToBinString(void const* data, char16_t* target, uint32_t& length)
{
    if (!data)
        return;
    auto const* const bytes = static_cast<unsigned char const*>(data);
    for (uint32_t index = 0; index < length; ++index) {
        for (unsigned mask = 0x80; mask != 0; mask >>= 1)
            *target++ = bytes[index] & mask ? u'1' : u'0';
    }
    // Has to follow the loop, which is still bounded by the number of bytes.
    length *= kDigitsPerByte;
}

unsigned char* DataFromBinString(char const* text, uint32_t& length)
{
    return ReadDigitsIntoNewBlock(text, length);
}

unsigned char* DataFromBinString(char16_t const* text, uint32_t& length)
{
    return ReadDigitsIntoNewBlock(text, length);
}

void DataFromBinString(char16_t const* text, unsigned char* target, uint32_t& length)
{
    ReadDigits(text, target, length);
}

void FreeStringA(void* block)
{
    std::free(block);
}

} // namespace xeb
