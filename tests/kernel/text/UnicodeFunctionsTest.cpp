/*
 * Exercises the low-level functions that copy, compare and convert 16-bit text, bytes and wide
 * text. The copying tests fill a buffer with dashes first, so that a unit written beyond the
 * expected place, or a missing terminator, shows up.
 */
#include "XEB/publ/Core/Slots.h"
#include "tests/XEB/support/Sibling.h"

namespace xeb {
namespace {

using namespace std::literals;

TEST(UnicodeFunctions, CopyAndTerminateOnlyAsTold)
{
    std::u16string units = u"------";
    pwu_a2u("a\xE9z", units.data(), 2, false);
    EXPECT_EQ(units, u"aé----");
    pwu_a2u("xyz", units.data(), 1, true);
    EXPECT_EQ(units, u"x\0----"sv);
    pwu_strncpy(units.data(), u"ab", 4);
    // A source shorter than the count is padded with nulls up to it, and a longer one, as next,
    // gets no terminator.
    EXPECT_EQ(units, u"ab\0\0--"sv);
    pwu_strncpy(units.data(), u"12345678", 5);
    EXPECT_EQ(units, u"12345-");
    pwu_strncat(pwu_strcpy_ua(units.data(), "a"), u"bcd", 2);
    // The copy leaves "a" and a null, and the append writes "bc" and a null over the next three
    // units, so the old 5 survives.
    EXPECT_EQ(units, u"abc\u00005-"sv);

    std::string bytes = "-----";
    pwu_u2a(u"1é\u0131z", bytes.data(), 3, true);
    // A character beyond one byte becomes a question mark.
    EXPECT_EQ(bytes, "1\xE9?\0-"sv);
}

TEST(UnicodeFunctions, CompareUnitsWithBytes)
{
    EXPECT_EQ(pwu_strcmp_ua(u"é", "\xE9"), 0);
    EXPECT_LT(pwu_strcmp_au("ab", u"abc"), 0);
    EXPECT_GT(pwu_strcmp_uu(u"b", u"abc"), 0);
    EXPECT_EQ(pwu_strncmp_ua(u"abx", "aby", 2), 0);
    // Comparison ends at the null, before x and y.
    EXPECT_EQ(pwu_strncmp_uu(u"a\0x", u"a\0y", 3), 0);
    EXPECT_EQ(pwu_stricmp_uu(u"Éa", u"éA"), 0);
    EXPECT_GT(pwu_stricmp_au("B", u"a"), 0);
}

TEST(UnicodeFunctions, ConvertToTheDefaultCodePageAndWideText)
{
    char bytes[2];
    // é needs two bytes here, and nothing is written when only one fits.
    EXPECT_EQ(pFromUnicodeToDefaultCP(u"é", 1, bytes, 1), 0);
    EXPECT_EQ(pFromUnicodeToDefaultCP(u"é", 1, bytes, 2), 2);

    char16_t units[3];
    EXPECT_EQ(pFromDefaultCPToUnicode(bytes, 2, units, 1), 1);
    EXPECT_EQ(units[0], u'é');

    wchar_t wide[2];
    int32_t needed = 0;
    int32_t status = 0;
    EXPECT_STREQ(pwu_strToWCS(wide, 2, &needed, u"😀", -1, &status), L"😀");
    EXPECT_EQ(pwu_strFromWCS(units, 3, &needed, wide, -1, &status), u"😀"sv);
    EXPECT_EQ(needed, 2);
}

} // namespace
} // namespace xeb
