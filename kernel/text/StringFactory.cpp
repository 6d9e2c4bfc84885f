/*
 * Builds `Utf16String` objects from fill characters, from bytes or from UTF-16 units and returns
 * them as plain pointers. Bytes without a converter go straight to the constructor that reads
 * UTF-8; with one they are decoded first. The overload that takes an encoding name only chooses
 * the converter and forwards.
 */
#include "kernel/text/StringFactory.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "kernel/text/Converters.h"
#include "kernel/text/Utf16String.h"

namespace kernel {
namespace {

// A negative `capacity` or `count` is raised to zero, as the cast would turn it into a huge size.
// `capacity` only reserves: 10 with a count of 3 gives a text of three units.
std::u16string Filled(int32_t capacity, char16_t fill, int32_t count)
{
    std::u16string text;
    text.reserve(static_cast<size_t>(std::max(capacity, 0)));
    text.append(static_cast<size_t>(std::max(count, 0)), fill);
    return text;
}

} // namespace

xeb::I_String* StringFactory::CreateString(int32_t capacity, char fill, int32_t count) const
{
    // Where `char` is signed, the byte 0xE9 would otherwise widen to 0xFFE9 instead of 0x00E9.
    auto const unit = static_cast<unsigned char>(fill);
    return new Utf16String(Filled(capacity, unit, count), xeb::ascii::IsAscii(unit));
}

xeb::I_String* StringFactory::CreateString(int32_t capacity, char16_t fill, int32_t count) const
{
    return new Utf16String(Filled(capacity, fill, count));
}

xeb::I_String* StringFactory::CreateString(char const* text, int32_t length, xeb::I_Converter* converter,
                                           xeb::EStringImpType) const
{
    if (!converter)
        return new Utf16String(xeb::ViewOf(text, length));

    std::u16string units;
    Decode(*converter, xeb::ViewOf(text, length), units);
    // The flag speaks about units, so the decoded text is tested and not the bytes.
    bool const isSingleByte = xeb::ascii::AllAscii<char16_t>(units);
    return new Utf16String(std::move(units), isSingleByte);
}

xeb::I_String* StringFactory::CreateString(char const* text, int32_t length, char const* encoding,
                                           xeb::EStringImpType kind) const
{
    // The local owner keeps the converter alive until the forwarded call, which only borrows it,
    // has returned.
    auto const converter = IsDefaultEncoding(encoding) ? nullptr : MakeConverter(encoding);
    return CreateString(text, length, converter.get(), kind);
}

xeb::I_String* StringFactory::CreateString(char16_t const* text, int32_t length) const
{
    return new Utf16String(std::u16string(xeb::ViewOf(text, length)));
}

xeb::I_String* StringFactory::CreateString(char16_t const* begin, char16_t const* end) const
{
    return new Utf16String(std::u16string(xeb::ViewOf(begin, end)));
}

xeb::I_String* StringFactory::CreateString(char16_t const* text) const
{
    return CreateString(text, -1);
}

} // namespace kernel
