/*
 * Reads and writes UTF-16 text over the bytes that DoGet and DoPut move. A number is read by
 * skipping blanks and parsing the units up to the next blank, and is written by formatting it into
 * a small buffer. Text goes through put, which expands line ends, while formatted numbers and tabs
 * go to PutUnits directly.
 */
#include "XEB/publ/Storage/Text_Stream.h"

#include "XEB/publ/Core/ErrorCodes.h"
#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/Slots.h"
#include "XEB/publ/Util_classes/NumberConversion.h"
#include "XEB/publ/Util_classes/StringConversion.h"

#include <algorithm>

namespace xeb {
namespace {

constexpr std::u16string_view kLineEnd = u"\r\n";

/// What is read for a character that takes more than one byte in the default encoding.
constexpr char kNoSingleByte = '?';

/// The most characters that are read for a number of each type.
template <class T>
constexpr std::size_t kMaxLength = 20;
// The integer limits fit the longest value: 255 takes 3 characters, 65535 takes 5, -32768 takes 6
// and -2147483648 takes 11.
template <>
constexpr std::size_t kMaxLength<unsigned char> = 3;
template <>
constexpr std::size_t kMaxLength<uint16_t> = 5;
template <>
constexpr std::size_t kMaxLength<int16_t> = 6;
template <>
constexpr std::size_t kMaxLength<bool> = 7;
template <>
constexpr std::size_t kMaxLength<uint32_t> = 10;
template <>
constexpr std::size_t kMaxLength<int32_t> = 11;
template <>
constexpr std::size_t kMaxLength<double> = 40;

/// Room for the text of any number and its terminator.
constexpr std::size_t kNumberBufferSize = 48;

bool IsSpace(char16_t unit)
{
    // '\r' is not listed because GetChar drops it before a unit gets here.
    return unit == u' ' || unit == u'\t' || unit == u'\n';
}

bool StartsNumber(char16_t unit)
{
    // A decimal point is not accepted first, so "0.5" passes and ".5" is rejected.
    return unit == u'+' || unit == u'-' || pwu_isdigit(unit);
}

} // namespace

template <class T, class Parse>
I_IStream& Text_Stream::GetNumber(T& value, Parse parse)
{
    std::optional<char16_t> unit = SkipSpaces();
    // The end of the input is reported as a malformed number too. A unit that fails the test has
    // already been consumed.
    if (!unit || !StartsNumber(*unit))
        throw xExternalError(ErrorCode::kMalformedNumber, u"");

    char16_t text[kMaxLength<T> + 1] = {};
    // From "42\n" this takes '4' and '2' and also consumes the '\n'. When the stream ends right
    // after the digits, the number is still returned, but the end-of-stream state is set.
    for (std::size_t length = 0; length < kMaxLength<T> && unit && !IsSpace(*unit); unit = GetChar())
        text[length++] = *unit;
    // The cast does not check the range: a parsed 70000 becomes 4464 in a uint16_t.
    value = static_cast<T>(parse(text));
    return *this;
}

template <class T, class Format>
I_OStream& Text_Stream::PutNumber(T value, Format format)
{
    // The formatter is given no size, so it has to end its text within this buffer.
    char16_t text[kNumberBufferSize];
    format(value, text);
    PutUnits(text);
    return *this;
}

I_IStream& Text_Stream::get(char16_t* buffer, int32_t count)
{
    return get(static_cast<void*>(buffer), static_cast<uint32_t>(std::max(count, 0) * sizeof(char16_t)));
}

I_IStream& Text_Stream::get(uint64_t& value)
{
    return GetNumber(value, u_ustoull);
}

I_IStream& Text_Stream::get(int64_t& value)
{
    return GetNumber(value, u_utoll);
}

I_IStream& Text_Stream::get(double& value)
{
    return GetNumber(value, u_utof);
}

I_IStream& Text_Stream::get(float& value)
{
    return GetNumber(value, u_utof);
}

I_IStream& Text_Stream::get(uint32_t& value)
{
    return GetNumber(value, u_ustoul);
}

I_IStream& Text_Stream::get(int32_t& value)
{
    return GetNumber(value, u_utol);
}

I_IStream& Text_Stream::get(uint16_t& value)
{
    return GetNumber(value, u_ustoul);
}

I_IStream& Text_Stream::get(int16_t& value)
{
    return GetNumber(value, u_utol);
}

I_IStream& Text_Stream::get(unsigned char& value)
{
    return GetNumber(value, u_ustoul);
}

I_IStream& Text_Stream::get(bool& value)
{
    return GetNumber(value, u_utol);
}

I_IStream& Text_Stream::get(char& value)
{
    // GetUnit is used rather than GetChar, so a '\r' is delivered. At the end of the stream the
    // value keeps its old content.
    std::optional<char16_t> const unit = GetUnit();
    if (unit && pFromUnicodeToDefaultCP(&*unit, 1, &value, 1) == 0)
        value = kNoSingleByte;
    return *this;
}

I_IStream& Text_Stream::get(I_OStream& target)
{
    char16_t block[kCopyBlockSize / sizeof(char16_t)];
    // The division drops an odd byte at the end of a block. The loop stops when ReadSome finds
    // nothing, which leaves this stream in its end-of-stream state.
    while (uint32_t const byteCount = ReadSome(block, sizeof block))
        target.put(block, static_cast<int32_t>(byteCount / sizeof(char16_t)));
    return *this;
}

I_IStream& Text_Stream::get(void* buffer, uint32_t byteCount)
{
    ReadSome(buffer, byteCount);
    return *this;
}

I_OStream& Text_Stream::put(char const* text, int32_t length)
{
    if (!text)
        return *this;
    StToUTF16 const units(text, length);
    return put(units.c_str(), units.length());
}

I_OStream& Text_Stream::put(char16_t const* text, int32_t length)
{
    if (!text)
        return *this;
    std::u16string_view rest = length < 0 ? text : std::u16string_view(text, static_cast<std::size_t>(length));
    // A '\r' stands for a line end and '\n' passes unchanged: "a\rb" is written as "a\r\nb", and
    // "\r\n" as "\r\n\n".
    for (std::size_t end; (end = rest.find(u'\r')) != rest.npos; rest.remove_prefix(end + 1)) {
        PutUnits(rest.substr(0, end));
        PutUnits(kLineEnd);
    }
    PutUnits(rest);
    return *this;
}

I_OStream& Text_Stream::put(uint64_t value)
{
    return PutNumber(value, u_ulltous);
}

I_OStream& Text_Stream::put(int64_t value)
{
    return PutNumber(value, u_lltou);
}

I_OStream& Text_Stream::put(double value)
{
    return PutNumber(value, u_ftos);
}

I_OStream& Text_Stream::put(char value)
{
    char16_t unit = 0;
    return put(&unit, pFromDefaultCPToUnicode(&value, 1, &unit, 1));
}

I_OStream& Text_Stream::WriteIndent()
{
    PutUnits(m_indent.Text());
    return *this;
}

std::optional<char16_t> Text_Stream::GetChar()
{
    std::optional<char16_t> unit = GetUnit();
    while (unit == u'\r')
        unit = GetUnit();
    return unit;
}

std::optional<char16_t> Text_Stream::SkipSpaces()
{
    std::optional<char16_t> unit = GetChar();
    while (unit && IsSpace(*unit))
        unit = GetChar();
    return unit;
}

std::optional<char16_t> Text_Stream::GetUnit()
{
    char16_t unit = 0;
    // A single leftover byte counts as the end here, whereas ReadSome would take it for data.
    if (DoGet(&unit, sizeof unit) == sizeof unit)
        return unit;
    m_lastError = ErrorCode::kEndOfStream;
    return std::nullopt;
}

void Text_Stream::PutUnits(std::u16string_view units)
{
    // Empty pieces, as between two '\r' or at indent level 0, cause no DoPut call.
    if (!units.empty())
        DoPut(units.data(), static_cast<uint32_t>(units.size() * sizeof(char16_t)));
}

} // namespace xeb
