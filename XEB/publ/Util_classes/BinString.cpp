#include "XEB/publ/Util_classes/BinString.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>

namespace xeb {
namespace {

constexpr uint32_t kDigitsPerByte = 8;

template <class Char>
void ReadDigits(Char const* text, unsigned char* target, uint32_t& length)
{
    if (!text)
        return;
    length /= kDigitsPerByte;
    for (uint32_t index = 0; index < length; ++index) {
        unsigned byte = 0;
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
    auto* const block = static_cast<unsigned char*>(std::malloc(std::max(length / kDigitsPerByte, 1U)));
    if (!block)
        throw std::bad_alloc();
    ReadDigits(text, block, length);
    return block;
}

} // namespace

String DataToBinString(void const* data, uint32_t length)
{
    String text;
    if (!data || length == 0)
        return text;
    if (length > std::numeric_limits<int32_t>::max() / kDigitsPerByte)
        throw std::length_error("The binary digits do not fit in a String.");

    auto const digitCount = static_cast<int32_t>(length * kDigitsPerByte);
    DataToBinString(data, text.getBuffer(digitCount), length);
    text.releaseBuffer(digitCount);
    return text;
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
