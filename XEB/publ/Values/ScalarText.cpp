/*
 * Prints native numbers as short text and reads them back from single-byte or UTF-16 text. Printed
 * text is built inside a ShortText, which the u_ functions copy into the caller's UTF-16 buffer.
 * UTF-16 input is first narrowed to single bytes, so both widths share one set of parsers. The
 * templates are defined here, so other source files can link only to the number types instantiated
 * below.
 */
#include "XEB/publ/Values/ScalarText.h"

#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "XEB/publ/Values/TypeTable.h"

#include <type_traits>

namespace xeb {
namespace {

constexpr int32_t kDefaultDigits = 6;

/// The kind whose parser reads a `Number`.
template <class Number>
constexpr uint32_t ParsedAs()
{
    // Integers narrower than 32 bits share the signed 32-bit parser, and ReadNumber then cuts the
    // result: 70000 read as a uint16_t becomes 70000 - 65536 = 4464.
    if constexpr (std::is_floating_point_v<Number>)
        return TypeCode::kDouble;
    else if constexpr (std::is_same_v<Number, uint64_t>)
        return TypeCode::kULLong;
    else if constexpr (std::is_same_v<Number, int64_t>)
        return TypeCode::kLLong;
    else if constexpr (std::is_same_v<Number, uint32_t>)
        return TypeCode::kULong;
    else
        return TypeCode::kLong;
}

} // namespace

ShortText NarrowText(std::u16string_view text, size_t maxChars)
{
    ShortText narrow;
    // One unit gives one character, so a surrogate pair becomes two question marks and later
    // characters keep their positions.
    for (char16_t const unit : text.substr(0, maxChars))
        narrow.Append(ascii::IsAscii(unit) ? static_cast<char>(unit) : '?');
    return narrow;
}

bool StartsWithTrue(std::string_view text)
{
    constexpr std::string_view kTrue = "TRUE";
    // The cut lets TRUEST match, while a text of fewer than four characters cannot.
    return ascii::EqualsIgnoringCase(text.substr(0, kTrue.size()), kTrue);
}

ShortText PrintGeneral(double number, int32_t digits)
{
    NumberText const lowerCase = FormatGeneral(number, digits);
    ShortText text;
    for (char const character : lowerCase.view())
        text.Append(ascii::ToUpper(character));
    return text;
}

template <class Number>
ShortText PrintNumber(Number number)
{
    if constexpr (std::is_floating_point_v<Number>)
        return PrintGeneral(number, kDefaultDigits);
    else
        return ShortText(FormatInteger(number).view());
}

template <class Number>
Number ReadNumber(std::string_view text, [[maybe_unused]] Number current)
{
    // A uint8_t skips this test, so TRUE goes on to the integer parser and gives 0.
    if (!std::is_same_v<Number, uint8_t> && StartsWithTrue(text))
        return Number{1};

    constexpr uint32_t kParser = ParsedAs<Number>();
    if constexpr (std::is_same_v<Number, bool>)
        return text.starts_with('1');
    else if constexpr (kParser == TypeCode::kDouble)
        return static_cast<Number>(ParseDouble(text));
    else if constexpr (kParser == TypeCode::kULLong)
        return ScanULLong(text).value_or(current);
    else if constexpr (kParser == TypeCode::kLLong)
        return ParseLLong(text);
    else if constexpr (kParser == TypeCode::kULong)
        return ParseULong(text);
    else
        return static_cast<Number>(ParseLong(text));
}

template <class Number>
Number ReadNumber(std::u16string_view text, Number)
{
    // The limit comes from the parser's kind, not from Number, so an int16_t may use as many units
    // as a 32-bit integer. The caller's current value is not passed on, which leaves the default
    // of 0 for a uint64_t without a number.
    return ReadNumber<Number>(NarrowText(text, kTypeTable[ParsedAs<Number>()].maxChars).view());
}

#define XEB_INSTANTIATE(Number)                                                                                        \
    template ShortText PrintNumber(Number);                                                                            \
    template Number ReadNumber(std::string_view, Number);                                                              \
    template Number ReadNumber(std::u16string_view, Number);

XEB_INSTANTIATE(bool)
XEB_INSTANTIATE(uint8_t)
XEB_INSTANTIATE(int16_t)
XEB_INSTANTIATE(uint16_t)
XEB_INSTANTIATE(int32_t)
XEB_INSTANTIATE(uint32_t)
XEB_INSTANTIATE(int64_t)
XEB_INSTANTIATE(uint64_t)
XEB_INSTANTIATE(float)
XEB_INSTANTIATE(double)

#undef XEB_INSTANTIATE

char16_t* u_uctos(uint8_t const* number, char16_t* buffer, int32_t maxChars)
{
    return PrintNumber(*number).CopyTo(buffer, maxChars);
}

char16_t* u_ustos(uint16_t const* number, char16_t* buffer, int32_t maxChars)
{
    return PrintNumber(*number).CopyTo(buffer, maxChars);
}

char16_t* u_stos(int16_t const* number, char16_t* buffer, int32_t maxChars)
{
    return PrintNumber(*number).CopyTo(buffer, maxChars);
}

char16_t* u_ulltos(uint64_t const* number, char16_t* buffer, int32_t maxChars)
{
    return PrintNumber(*number).CopyTo(buffer, maxChars);
}

char16_t* u_dtos(double const* number, char16_t* buffer, int32_t maxChars)
{
    // At most six significant digits are written: 1234567.0 becomes 1.23457E+06.
    return PrintNumber(*number).CopyTo(buffer, maxChars);
}

} // namespace xeb
