/*
 * Compares number formatting and parsing with the C library's printf and strto functions, over
 * chosen edge cases and random values. Where the library has no counterpart, fixed results pin
 * saturation, truncation, returned terminators and the number of characters a reader accepts.
 * Formatted doubles are also parsed back, which ties the two directions together.
 */
#include "XEB/publ/Util_classes/NumberText.h"

#include "XEB/publ/Util_classes/NumberConversion.h"
#include "tests/XEB/support/Sibling.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace xeb {
namespace {

TEST(NumberText, WritesDoublesAsTheCLibraryDoes)
{
    // The fixed seed gives the same values on every run.
    std::mt19937_64 random(1);
    std::vector<double> values = {0.0, -0.0, 0.5, 2.5, 1e5, 1e6, 1e-5, 1.7e308, 5e-324, INFINITY, -INFINITY, NAN};
    for (int i = 0; i < 500; ++i) {
        // Random bit patterns reach all exponents, NaN and infinity included; the next line adds
        // numbers of everyday size.
        values.push_back(std::bit_cast<double>(random()));
        values.push_back(static_cast<int32_t>(random()) / 1000.0);
    }

    for (double const value : values) {
        auto const digits = static_cast<int>(random() % 18);
        // The longest text needs 329 bytes: a sign, 309 digits, the point, 17 decimals and the
        // terminator.
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*g", digits, value);
        EXPECT_STREQ(FormatGeneral(value, digits).c_str(), expected);
        std::snprintf(expected, sizeof expected, "%*.*f", 15, digits, value);
        EXPECT_EQ(FormatFixed(value, 15, digits), expected);
        // NaN is unequal to itself, so the round trip could not be compared.
        if (!std::isnan(value)) {
            EXPECT_EQ(ParseDouble(FormatShortest(value).view()), value);
        }
    }
}

TEST(NumberText, ReadsAsTheCLibraryDoes)
{
    // The exponent must be weighed together with the digits: this is 1e-396, which underflows to
    // 0, while the next is about 1e395, which overflows.
    std::string const tiny = "0." + std::string(400, '0') + "1e5";
    std::string const huge = std::string(400, '9') + "e-5";
    for (char const* text : {"",
                             "x",
                             "-",
                             "+-1",
                             "- 1",
                             " \t\n+12x",
                             "-0",
                             "010",
                             "08",
                             "0x1F",
                             "-0X1p-2",
                             "0x",
                             "0xg",
                             "0x.8",
                             "0x.",
                             "0x7p+-2",
                             ".5",
                             "5.",
                             "1e",
                             "1e+2",
                             "1,5",
                             "1e999",
                             "-1e999",
                             "1e-999",
                             "0x1p99999",
                             "inf",
                             "-Infinity",
                             "9223372036854775807",
                             "9223372036854775808",
                             "-9223372036854775808",
                             "-9223372036854775809",
                             "18446744073709551615",
                             "18446744073709551616",
                             "-18446744073709551616",
                             tiny.c_str(),
                             huge.c_str()}) {
        EXPECT_EQ(ParseDouble(text), std::strtod(text, nullptr)) << text;
        EXPECT_EQ(ParseLLong(text), std::strtoll(text, nullptr, 10)) << text;
        EXPECT_EQ(ParseULLong(text), std::strtoull(text, nullptr, 10)) << text;
        // Base 0 honours prefixes: "010" is 8 and "0x1F" is 31, whereas base 10 reads 10 and 0. An
        // empty result stands for text without a number, where strtoll gives 0.
        EXPECT_EQ(ScanLLong(text).value_or(0), std::strtoll(text, nullptr, 0)) << text;
    }
    EXPECT_FALSE(ScanLLong("x") || ScanULLong(" -"));
}

TEST(NumberText, SaturatesAt32Bits)
{
    EXPECT_EQ(ParseLong("2147483648"), INT32_MAX);
    EXPECT_EQ(ParseLong("-2147483648"), INT32_MIN);
    EXPECT_EQ(ParseLong("-99999999999"), INT32_MIN);
    EXPECT_EQ(ParseULong("4294967296"), UINT32_MAX);
    // A minus sign negates modulo 2^32 instead of saturating.
    EXPECT_EQ(ParseULong("-2"), UINT32_MAX - 1);
}

TEST(NumberText, TruncatesAsTheProcessorDoes)
{
    EXPECT_EQ(TruncateTo<int32_t>(-2.9), -2);
    EXPECT_EQ(TruncateTo<int32_t>(3e9), INT32_MIN);
    EXPECT_EQ(TruncateTo<uint8_t>(257.5), 1);
    // 1e10 does not fit 32 bits and becomes INT32_MIN, whose low 16 bits are 0. Cutting 1e10
    // itself would leave 0xE400.
    EXPECT_EQ(TruncateTo<int16_t>(1e10), 0);
    EXPECT_EQ(TruncateTo<uint32_t>(-1.0), UINT32_MAX);
    EXPECT_EQ(TruncateTo<int64_t>(NAN), INT64_MIN);
    EXPECT_EQ(TruncateTo<uint64_t>(1e19), 10'000'000'000'000'000'000u);
}

TEST(NumberConversion, WritersReturnTheirTerminator)
{
    char narrow[22];
    // A minus sign and 19 digits put the terminator at index 20.
    EXPECT_EQ(va_lltoa(INT64_MIN, narrow), narrow + 20);
    EXPECT_STREQ(narrow, "-9223372036854775808");

    char16_t wide[22];
    EXPECT_EQ(u_ftos(1234567.0, wide), wide + 11);
    EXPECT_EQ(String(wide), "1.23457e+06");

    EXPECT_STREQ(ToCharPtr(UINT64_MAX).c_str(), "18446744073709551615");
    EXPECT_EQ(String(ToUCharPtr(int16_t{-5}).c_str()), "-5");
}

TEST(NumberConversion, WideReadersStopAtTheirLimit)
{
    // The limits are the longest decimal forms of each type: 11 units for int32_t, 10 for uint32_t
    // and 20 for both 64-bit types. Eight zeros therefore leave room for 123 here and for 12 on
    // the next line.
    EXPECT_EQ(u_utol(u"000000001234567"), 123);
    EXPECT_EQ(u_ustoul(u"000000001234567"), 12u);
    EXPECT_EQ(u_utoll(u"-00000000000000001234"), -123);
    EXPECT_EQ(u_ustoull(u"184467440737095516159"), UINT64_MAX);
    // The low byte of U+0131 is the digit 1, so a reader that narrowed units by dropping the high
    // byte would return 1.51.
    EXPECT_EQ(u_utof(u"1.5\u0131"), 1.5);
    EXPECT_EQ(u_utol(nullptr), 0);
    EXPECT_EQ(va_atof(nullptr), 0);
    EXPECT_EQ(va_atoll("0x10"), 16);
}

} // namespace
} // namespace xeb
