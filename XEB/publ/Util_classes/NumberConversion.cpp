/*
 * Converts between numbers and NUL-terminated narrow or UTF-16 texts by passing the work to the
 * functions of NumberText. UTF-16 input is first narrowed from a bounded number of units, then
 * read by the same family of parsers as narrow text. The writers format into a temporary object
 * and copy its text to the caller's buffer, which must be large enough, as no size is passed.
 */
#include "XEB/publ/Util_classes/NumberConversion.h"

#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Values/ScalarText.h"

namespace xeb {
namespace {

// How much of a UTF-16 text each reader looks at.
constexpr size_t kULongChars = 10;
// Just enough for -2147483648. White space counts too, so after three spaces only "-2147483" of
// that number is left to read.
constexpr size_t kLongChars = 11;
// Fits both -9223372036854775808 and 18446744073709551615, each 20 characters long.
constexpr size_t kLLongChars = 20;
constexpr size_t kDoubleChars = 40;

} // namespace

double va_atof(char const* text)
{
    return ParseDouble(ViewOf(text));
}

int32_t va_atol(char const* text)
{
    return ParseLong(ViewOf(text));
}

int64_t va_atoll(char const* text)
{
    // Reads the prefix forms, unlike u_utoll: "010" gives 8 here and 10 there.
    return ScanLLong(ViewOf(text)).value_or(0);
}

uint32_t va_atoul(char const* text)
{
    return ParseULong(ViewOf(text));
}

uint64_t va_atoull(char const* text)
{
    return ParseULLong(ViewOf(text));
}

double u_utof(char16_t const* text)
{
    return ParseDouble(NarrowText(ViewOf(text), kDoubleChars).view());
}

int32_t u_utol(char16_t const* text)
{
    return ParseLong(NarrowText(ViewOf(text), kLongChars).view());
}

int64_t u_utoll(char16_t const* text)
{
    return ParseLLong(NarrowText(ViewOf(text), kLLongChars).view());
}

uint32_t u_ustoul(char16_t const* text)
{
    return ParseULong(NarrowText(ViewOf(text), kULongChars).view());
}

uint64_t u_ustoull(char16_t const* text)
{
    return ParseULLong(NarrowText(ViewOf(text), kLLongChars).view());
}

char* va_ftoa(double value, char* buffer)
{
    // The default precision of 6 applies, so 0.1234567 is written as 0.123457.
    return CopyTerminated(FormatGeneral(value).view(), buffer);
}

char* va_lltoa(int64_t value, char* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char* va_ltoa(int32_t value, char* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char* va_ulltoa(uint64_t value, char* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char* va_ultoa(uint32_t value, char* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char16_t* u_ftos(double value, char16_t* buffer)
{
    return CopyTerminated(FormatGeneral(value).view(), buffer);
}

char16_t* u_lltou(int64_t value, char16_t* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char16_t* u_ltou(int32_t value, char16_t* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char16_t* u_ulltous(uint64_t value, char16_t* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

char16_t* u_ultous(uint32_t value, char16_t* buffer)
{
    return CopyTerminated(FormatInteger(value).view(), buffer);
}

} // namespace xeb
