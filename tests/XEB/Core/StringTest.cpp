/*
 * Covers String, which holds UTF-16 units and can also give its text as bytes, UTF-8 unless an
 * encoding is named. The tests go through conversion, editing, comparison, searching, number
 * parsing and the lending of raw buffers. Many of them check that the byte form and the units stay
 * in step, and that positions outside the text are harmless.
 */
#include "XEB/publ/Core/String.h"

#include "XEB/publ/Core/I_Converter.h"
#include "tests/XEB/support/Sibling.h"

#include <cstring>
#include <functional>
#include <memory>

namespace xeb {
namespace {

using namespace std::literals;

TEST(String, ConvertsBetweenEncodings)
{
    struct Case {
        char const* encoding;
        std::string_view bytes;
        std::u16string_view text;
    };
    // A null encoding stands for UTF-8. The bytes come with their length, so a zero inside the
    // text is kept instead of ending it.
    for (auto const& [encoding, bytes, text] : {
             Case{nullptr, "h\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80", u"hé €😀"},
             {"utf8", "a\0b"sv, u"a\0b"sv},
             {"ISO-8859-1", "caf\xE9", u"café"},
             {"windows-1251", "\xEC\xE8\xF0", u"мир"},
             {"Shift_JIS", "\x93\xFA\x96\x7B", u"日本"},
             {"UTF-16BE", "\0a\x20\xAC"sv, u"a€"},
         }) {
        auto const length = static_cast<int32_t>(bytes.size());
        // The caller owns the converter that CreateConverter returns, hence the unique_ptr.
        std::unique_ptr<I_Converter> const converter(CreateConverter(encoding));
        EXPECT_EQ(String(bytes.data(), length, encoding), String(text));
        EXPECT_EQ(String(bytes.data(), length, converter.get()), String(text));
        EXPECT_EQ(String(text).bytes(encoding), bytes);
    }

    // The byte 0xFF cannot occur in UTF-8; it becomes U+FFFD and the decoding goes on with the
    // next byte.
    EXPECT_EQ(String("a\xFFz"), u"a\uFFFDz");
    EXPECT_THROW(String("a", 1, "no such encoding"), xInvalidCharSetError);
    EXPECT_THROW(String("a").getBufferA("no such encoding"), xInvalidCharSetError);
}

TEST(String, EditsClampAndRefreshTheByteForm)
{
    struct Case {
        char const* before;
        std::function<void(String&)> edit;
        char const* after;
    };
    // Positions and counts are clamped to the text: of "abc", mid(9, 1) is empty, mid(-4, 2) is
    // "ab" and mid(1) is "bc", which makes "abbc". Several edits pass the string its own buffer,
    // or a pointer into it, so an edit must not free or overwrite the old text before it has read
    // its argument.
    Case const cases[] = {
        {"abcdef", [](String& s) { s = s.mid(2, 3); }, "cde"},
        {"abc", [](String& s) { s = s.mid(9, 1) + s.mid(-4, 2) + s.mid(1); }, "abbc"},
        {"abc", [](String& s) { s = s.left(9) + s.left(-1) + s.right(2) + s.right(9); }, "abcbcabc"},
        {"abc", [](String& s) { s.insert(1, "é").insert(99, "z").insert(-5, "0"); }, "0aébcz"},
        {"abcdef", [](String& s) { s.remove(1, 2).remove(3, 99); }, "ade"},
        {"abc", [](String& s) { s.replace(1, 1, s); }, "aabcc"},
        {"abc", [](String& s) { s += s; }, "abcabc"},
        {"aé", [](String& s) { s += s.getBufferA(); }, "aéaé"},
        {"abc", [](String& s) { s = s.c_str() + 1; }, "bc"},
        {"abc", [](String& s) { s = s.getBufferA() + 1; }, "bc"},
        {"abc", [](String& s) { EXPECT_TRUE(!s.truncate(3) && s.truncate(1)); }, "a"},
        {"a😀😁é", [](String& s) { s.reverse(); }, "é😁😀a"},
        {" \t a b\u3000\n", [](String& s) { s.trim(); }, "a b"},
        {"   ", [](String& s) { s.trim(); }, ""},
        {"straße", [](String& s) { s.toUpper(); }, "STRASSE"},
        {"ÉI", [](String& s) { s.toLower(); }, "éi"},
        {"abc", [](String& s) { s.setCharAt(0, 'x').setCharAt(2, u'é').setCharAt(3, 'y').setCharAt(-1, 'y'); }, "xbé"},
        {"it's \\", [](String& s) { s.escape(u'\''); }, "it\\'s \\\\"},
        {"\"\\\n\x01/é", [](String& s) { s.addJsonEncoding(); }, "\\\"\\\\\\n\\u0001/é"},
        {"<é\n>", [](String& s) { s.addXmlEncoding(); }, "&lt;é&#x0A;&gt;"},
        {"&lt;&#xE9;", [](String& s) { s.removeXmlEncoding(); }, "<é"},
        {"n", [](String& s) { s << -1 << ' ' << UINT64_MAX << u' ' << 0.1; }, "n-1 18446744073709551615 0.1"},
        {"n", [](String& s) { s.setIntAsHex(-2); }, "FFFFFFFE"},
        {"n", [](String& s) { s.setDouble(1.0 / 3); }, "0.3333333333333333"},
    };
    for (auto const& [before, edit, after] : cases) {
        String text = before;
        // Asking for the byte form before the edit makes it exist, so an edit that forgets to
        // renew it shows up in the comparison afterwards.
        ASSERT_STREQ(text.getBufferA(), before);
        edit(text);
        EXPECT_STREQ(text.getBufferA(), after);
        // In a single-byte text each unit is one byte, so both lengths must agree.
        if (text.isSingleByte()) {
            EXPECT_EQ(std::ssize(text.bytes()), text.length()) << after;
        }
    }
}

TEST(String, ComparesByUnitsOrAfterFolding)
{
    EXPECT_LT(String("B"), String("a"));
    // Units are compared, not code points: the emoji starts with the surrogate 0xD83D, which is
    // below 0xFFFD although the character itself is U+1F600.
    EXPECT_LT(String(u"😀"), String(u"\uFFFD"));
    EXPECT_LT(String("ab").compare("abc"), 0);
    // Only the first two units of the argument count, and "abc" is greater than its own beginning
    // "ab".
    EXPECT_GT(String("abc").compare("abc", 2), 0);
    EXPECT_GT(String("é").compare("z"), 0);
    EXPECT_EQ(String(u"é"), "é");
    EXPECT_NE(String(u"a\0"sv), "a");

    // Folding may change the length: the one unit of ß matches the two of SS.
    EXPECT_EQ(String("Straße").caseCompare("STRASSE"), 0);
    // With true the case matters and B (0x42) comes before a (0x61); with false both are folded
    // and b comes after a.
    EXPECT_EQ(StringCompare("B", "a", true), -1);
    EXPECT_EQ(StringCompare("B", "a", false), 1);
    EXPECT_EQ(StringCompare("É", u"éx", 1, false), 0);
}

TEST(String, SearchesGiveAPositionOrMinusOne)
{
    String const text = "a.b.é";
    EXPECT_EQ(text.find(u'.'), 1);
    EXPECT_EQ(text.find(u".", 2), 3);
    EXPECT_EQ(text.find(u'.', 99), -1);
    EXPECT_EQ(text.reverseFind(u'.'), 3);
    EXPECT_EQ(text.findOneOf("xé"), 4);
    EXPECT_EQ(text.indexOf("b."), 2);
    EXPECT_EQ(text.indexOf("c"), -1);
    // The last suffix is one unit longer than the text and must be refused without a read in front
    // of the first unit.
    EXPECT_TRUE(text.startsWith("a.") && text.endsWith("é") && !text.endsWith("xa.b.é"));
    // An index outside the text gives a zero unit, on either side.
    EXPECT_TRUE(text[4] == u'é' && text[5] == 0 && text[99] == 0 && text[-1] == 0);
}

TEST(String, ParsesTheLeadingNumber)
{
    EXPECT_EQ(String(" -12x").parseInt(), -12);
    EXPECT_EQ(String("4000000000").parseUInt(), 4000000000u);
    // The magnitude is one more than INT64_MAX, so parsing it as a positive number and negating it
    // afterwards would overflow.
    EXPECT_EQ(String("-9223372036854775808").parseLLong(), INT64_MIN);
    EXPECT_EQ(String("2.5e1é").parseDouble(), 25);
    EXPECT_EQ(String(u"\u0131").parseInt(), 0) << "its low byte is the digit 1";
}

TEST(String, IsSingleByteOnlyForAsciiMadeFromBytes)
{
    // The mark needs both ASCII text and bytes as its source: the same "abc" made from units lacks
    // it, and so does é made from one latin1 byte. Appending numbers or taking a part keeps it,
    // and appending é ends it.
    EXPECT_TRUE(String("abc").isSingleByte());
    EXPECT_TRUE((String("abc") << 1 << "d").left(2).isSingleByte());
    EXPECT_FALSE(String(u"abc").isSingleByte());
    EXPECT_FALSE(String("\xE9", 1, "latin1").isSingleByte());
    EXPECT_FALSE((String("abc") += u'é').isSingleByte());
}

TEST(String, LendsAndHandsOverItsBuffers)
{
    String text(100, 'x', 2);
    EXPECT_GE(text.getCapacity(), 100);

    // Three units are copied from index 2 on: y, z and the terminating zero at index 4. A buffer
    // asked for 4 units thus has room for the terminator too.
    std::char_traits<char16_t>::copy(text.getBuffer(4) + 2, u"yz", 3);
    EXPECT_EQ(text.releaseBuffer(4), "xxyz");

    // No length is given on release, so the text ends at the zero that strcpy wrote.
    std::strcpy(text.getBufferA(50), "é!");
    EXPECT_EQ(text.releaseBufferA(), u"é!");

    // The bytes outlive the temporary String that gave them away. Both buffers now belong to the
    // test, which has to return them with std::free.
    char* const bytes = String(text).getBufferOwnershipA();
    char16_t* const units = text.getBufferOwnership();
    EXPECT_STREQ(bytes, "é!");
    EXPECT_EQ(String(units), "é!");
    EXPECT_TRUE(text.isEmpty());
    std::free(bytes);
    std::free(units);
}

TEST(String, ActsAsEmptyAfterAMove)
{
    String source = "text";
    String const target = std::move(source);

    EXPECT_EQ(source.length(), 0);
    EXPECT_EQ(source.begin(), source.end());
    EXPECT_EQ(String(source) + target + source, "text");
    EXPECT_EQ(source += "again", "again");
    EXPECT_TRUE(String::sEmpty().isEmpty());

    // The shared empty string must still be usable after the cleanup.
    String::Cleanup();
    EXPECT_STREQ(String::sEmpty().getBufferA(), "");
}

} // namespace
} // namespace xeb
