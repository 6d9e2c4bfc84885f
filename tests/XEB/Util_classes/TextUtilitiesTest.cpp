/*
 * Checks text helpers: hex dumps, XML escaping, MD5, host and port splitting, quoting, Pascal
 * strings, change messages, Unicode signatures and enum names. Many cases sit on a limit, such as
 * a full dump line, a hash block, a short buffer or text cut inside an entity. Several helpers
 * return blocks that the caller must free, which a small owner wrapper does. Python reads the hex
 * dumps back as an independent check.
 */
#include "XEB/publ/Util_classes/ChangeMessage.h"
#include "XEB/publ/Util_classes/EnumNames.h"
#include "XEB/publ/Util_classes/HexText.h"
#include "XEB/publ/Util_classes/HostPort.h"
#include "XEB/publ/Util_classes/MD5.h"
#include "XEB/publ/Util_classes/PascalText.h"
#include "XEB/publ/Util_classes/Quoting.h"
#include "XEB/publ/Util_classes/UnicodeSignatures.h"
#include "XEB/publ/Util_classes/XmlText.h"

#include "XEB/publ/Core/Slots.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Bytes.h"
#include "tests/support/ChildProcess.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace xeb {
namespace {

template <class T>
auto Owned(T* block)
{
    // These blocks are released with std::free, not delete. A null result is harmless, since
    // unique_ptr skips its deleter then.
    return std::unique_ptr<T, void (*)(void*)>(block, std::free);
}

TEST(HexText, DumpsSixteenBytesToALine)
{
    // The literal is split because a hex escape takes every hex digit that follows, so \xFF would
    // swallow c, d, e and f.
    auto const* const data = reinterpret_cast<uint8_t const*>("\n\xFF"
                                                              "cdefghijklmnopq");
    std::string const full = "0A FF 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70";

    // A short last line is padded to the 48 columns of a full one, 2 for "71" and 46 spaces, so
    // the text column lines up. Unprintable bytes show as dots.
    EXPECT_EQ(DataToHexString(data, 17, true, 0).bytes(),
              full + " \t..cdefghijklmnop\n71" + std::string(46, ' ') + "\tq\n");
    EXPECT_EQ(DataToHexString(data, 17, false, 1).bytes(), "\t\t" + full + "\n\t\t71\n");
    EXPECT_EQ(DataToHexString_Simple(data, 17).bytes(), full + " 71");
    EXPECT_EQ(DataToHexString(data, 0, true, 3) + DataToHexString_Simple(data, 0), "");
}

TEST(HexText, DumpsWhatPythonReadsAsTheSameBytes)
{
    std::vector<uint8_t> bytes(256);
    // 97 is odd, so the 256 bytes are all different and every value is dumped.
    for (size_t index = 0; index < bytes.size(); ++index)
        bytes[index] = static_cast<uint8_t>(index * 97 + 10);

    std::vector<std::string> arguments{::test::python(), "-c",
                                       "import sys\nfor text in sys.argv[1:]: print(bytes.fromhex(text).hex())"};
    std::string expected;
    // Lengths lie on both sides of the 16-byte line, where breaks begin.
    for (uint32_t const length : {1U, 15U, 16U, 17U, 32U, 256U}) {
        std::string const hex = test::to_hex({reinterpret_cast<char const*>(bytes.data()), length});
        for (uint32_t const indent : {0U, 2U})
            arguments.emplace_back(DataToHexString(bytes.data(), length, false, indent).bytes());
        arguments.emplace_back(DataToHexString_Simple(bytes.data(), length).bytes());
        // Three dumps were added per length, two indents and the simple form, so Python prints the
        // same hex three times.
        for (int form = 0; form < 3; ++form)
            expected += hex + '\n';
    }
    EXPECT_EQ(::test::ChildProcess(arguments).finish(), expected);
}

TEST(HexText, ReadsPairsOfEitherCaseAcrossWhiteSpace)
{
    // The length goes in as characters and comes back as bytes: "0A 1B" enters as 5 and returns as
    // 2.
    auto const read = [](auto const* text, uint32_t length) {
        auto const bytes = Owned(DataFromHexString(text, length));
        return DataToHexString_Simple(bytes.get(), length);
    };
    EXPECT_EQ(read("0A 1B", 5), "0A 1B");
    // A pair may be split by white space, and the unpaired last digit is dropped.
    EXPECT_EQ(read("f\tfa0c", 6), "FF A0");
    // The length of 4 ends the input before "ad".
    EXPECT_EQ(read(u"d\u2003E ad", 4), "DE");

    uint32_t length = 7;
    EXPECT_EQ(DataFromHexString(static_cast<char const*>(nullptr), length), nullptr);
    EXPECT_EQ(length, 7u);
}

TEST(XmlText, EscapesHighBytesButNotHighUnits)
{
    std::string_view const bytes = "<a b=\"'&\">\x7F\xE9";
    // The low byte of U+013C is that of <, so a check on the low byte alone would escape it
    // wrongly.
    std::u16string_view const units = u"\t\u009F\u00A0é\u013C&";
    String output = "+";
    AddXmlEncoding_(bytes.data(), bytes.data() + bytes.size(), output);
    AddXmlEncoding_(units.data(), units.data() + units.size(), output);
    // Both calls append to the existing text. Bytes from 0x7F up become references, while units
    // from U+00A0 up stay; apostrophes are left alone.
    EXPECT_EQ(output, "+&lt;a b=&quot;'&amp;&quot;&gt;&#x7F;&#xE9;&#x09;&#x9F;\u00A0é\u013C&amp;");

    EXPECT_FALSE(ContainInvalidXMLChar(u"\t\r\n \uD7FF\uE000\uFFFD"));
    // Both halves of a surrogate pair lie in the refused range, so a valid emoji is reported too.
    for (char16_t const* text : {u"a\x1F", u"😀", u"\uFFFE"})
        EXPECT_TRUE(ContainInvalidXMLChar(text));
}

TEST(XmlText, UnescapesWithoutReadingPastTheEnd)
{
    struct Case {
        std::string_view text;
        char const* expected;
    };
    // Text produced by unescaping is not scanned again, so "&amp;lt;" stops at "&lt;". Unknown or
    // incomplete entities stay as written.
    for (auto const& [text, expected] : {Case{"&amp;x&lt;&gt;&quot;&#xE9;", "&x<>\"é"},
                                         {"&ampx", "&"},
                                         {"&amp;lt;", "&lt;"},
                                         {"a & b&apos;&#xZZ;&", "a & b&apos;&#xZZ;&"},
                                         {"a&#x4", "a&#x4"},
                                         {"&quo", "&quo"},
                                         {"&lt", "&lt"}}) {
        // Vectors of the exact size hold no terminator, so the end pointer alone must stop the
        // scan.
        std::vector<char> const bytes(text.begin(), text.end());
        std::vector<char16_t> const units(text.begin(), text.end());
        String fromBytes;
        String fromUnits;
        RemoveXmlEncoding_(bytes.data(), bytes.data() + bytes.size(), fromBytes);
        RemoveXmlEncoding_(units.data(), units.data() + units.size(), fromUnits);
        EXPECT_EQ(fromBytes, expected);
        EXPECT_EQ(fromUnits, expected);
    }
}

TEST(MD5, MatchesKnownDigestsAroundTheBlockBoundaries)
{
    struct Case {
        String text;
        std::string_view digest;
    };
    for (auto const& [text, digest] : {
             // Padding needs 9 bytes, a marker and the 8-byte length: 55 bytes fill one 64-byte
             // block exactly, while 56 need a second.
             Case{"", "D41D8CD98F00B204E9800998ECF8427E"},
             {"abc", "900150983CD24FB0D6963F7D28E17F72"},
             {u"é€", "D75285EDBED0B771F00BBAEFC623C709"},
             {String(0, 'a', 55), "EF1772B6DFF9A122358552954AD0DF65"},
             {String(0, 'a', 56), "3B0C8AC703F828B04C6C197006D17218"},
             {String(0, 'a', 64), "014842D480B571495A4A0363793F7367"},
             {String(0, 'a', 1000), "CABE45DCC9AE5B66BA86600CCA6B8BA8"},
         }) {
        std::vector<uint8_t> output(kMD5HexLength);
        GetMD5(text, output.data());
        EXPECT_EQ(std::string(output.begin(), output.end()), digest);
    }
}

TEST(HostPort, SplitsAtTheLastColonAndTerminatesTheHost)
{
    struct Case {
        char const* text;
        char const* host;
        int32_t port;
    };
    // Ten bytes hold nine characters and the terminator, so the host is cut to "example.i" while
    // the port is still read from the full text.
    MemPtr<char> buffer(10);
    for (auto const& [text, host, port] : {Case{"example.invalid:80", "example.i", 80},
                                           {"example.invalid", "example.i", -1},
                                           {"[::1]:8080", "[::1]", 8080},
                                           {":", "", 0}}) {
        int32_t found = -1;
        SplitHostPort(text, &buffer, found);
        EXPECT_STREQ(buffer.begin(), host);
        EXPECT_EQ(found, port);
    }
}

TEST(Quoting, PutsABackslashBeforeApostrophesAndBackslashes)
{
    // Eleven bytes are the worst case for five characters: each doubled, plus the terminator. Only
    // two need a backslash here, so the returned length is 7.
    char output[11];
    EXPECT_EQ(EscapeStringA(output, "It's\\"), 7u);
    EXPECT_STREQ(output, "It\\'s\\\\");
    EXPECT_STREQ(Owned(EscapeStringA("''''", 2)).get(), "\\'\\'");
    EXPECT_EQ(String(Owned(EscapeStringU(u"é'")).get()), "é\\'");
    EXPECT_EQ(EscapeStringA(nullptr), nullptr);
}

TEST(PascalText, CutsAtTheMaximumAndAt255)
{
    // A Pascal string keeps its length in the first byte, so 255 characters are the most it can
    // hold, whatever maximum is given.
    uint8_t counted[256];
    c2pstrcpy(std::string(300, 'x').c_str(), counted, 1000);
    EXPECT_EQ(counted[0], 255);

    char text[4];
    c2pstrcpy("abcdef", counted, 5);
    // The maximum excludes the terminator, so 3 characters fill the four bytes of text.
    p2cstrcpy(counted, text, 3);
    EXPECT_EQ(counted[0], 5);
    EXPECT_STREQ(text, "abc");
}

TEST(ChangeMessage, EscapesTheNameAndLeavesUnknownValuesOut)
{
    EXPECT_EQ(CreateMessage(ActionType::kCreateActionType, ObjectType::kTableObjectType, "T\"1"),
              R"({ "Action": "kCreateActionType", "ObjectType": "kTableObjectType", "ObjectName": "T\"1" })");
    // For a number without a name, the key stays and its value and comma are left out.
    EXPECT_EQ(CreateMessage(ActionType{0}, ObjectType{11}, "x"), R"({ "Action": "ObjectType": "ObjectName": "x" })");
}

TEST(UnicodeSignatures, AreRecognisedAsTheirEncodings)
{
    struct Case {
        char const* (*signature)(uint32_t*);
        char const* encoding;
    };
    for (auto const& [signature, encoding] : {Case{Get_FileSignature_UTF_8, "UTF-8"},
                                              {Get_FileSignature_UTF_16, "UTF-16LE"},
                                              {Get_FileSignature_UTF_32, "UTF-32LE"},
                                              {Get_FileSignature_UTF_SCCU, "SCSU"},
                                              {Get_FileSignature_UTF_BOCU_1, "BOCU-1"},
                                              {Get_FileSignature_UTF_EBCDIC, "UTF-EBCDIC"},
                                              {Get_FileSignature_UTF_7, "UTF-7"}}) {
        // The length must come from the call, since the UTF-32LE signature contains zero bytes. It
        // also begins with the UTF-16LE one, so the longer match has to win.
        uint32_t length = 0;
        char const* const bytes = signature(&length);
        int32_t recognised = 0;
        int32_t status = 0;
        EXPECT_STREQ(pwu_detectUnicodeSignature(bytes, static_cast<int32_t>(length), &recognised, &status), encoding);
        EXPECT_EQ(recognised, static_cast<int32_t>(length));
    }
}

TEST(EnumNames, FollowTheStoredNumbers)
{
    // Enums are built from numbers, so renumbering an enumerator fails here even if its name
    // stays. Numbers without a name give null.
    EXPECT_STREQ(ColAttribValue2String(UColAttributeValue{15}), "kIdentical");
    EXPECT_STREQ(DatabaseMode2String(DbMode{8}), "kDsc_DatInd_Blb");
    EXPECT_STREQ(GetClientInfoKindAsString(EWClientHandlerKind{5}), "wDuckDB");
    EXPECT_STREQ(LinkKind2String(ELinkKind{5}), "BinaryWithOrderLink");
    EXPECT_STREQ(OnUpdate2String(EOnUpdate{4}), "Default");
    EXPECT_STREQ(TypeCategory2String(TYPE_CATEGORY{12}), "wcMoneyType");

    for (char const* name : {ColAttribValue2String(UColAttributeValue{14}), OnUpdate2String(EOnUpdate{0}),
                             DateFormat2String(EDateFormat{-1}), LinkType2String(2), TableKind2String(ETableKind{4})})
        EXPECT_EQ(name, nullptr);
}

TEST(EnumNames, AreReadInAnyCaseWithADefault)
{
    EXPECT_EQ(String2DateFormat("kdmy"), EDateFormat{1});
    EXPECT_EQ(String2SP_Language("BRINDOR_js"), SP_Language{2});
    // A known name with one letter more is unknown, so whole names are compared. Empty and null
    // text give the same default, which is -1 for some enums and 0 for others.
    for (char const* name : {"kDMYx", "", static_cast<char const*>(nullptr)}) {
        EXPECT_EQ(String2ColAttribValue(name), UColAttributeValue{-1});
        EXPECT_EQ(String2DatabaseMode(name), DbMode{-1});
        EXPECT_EQ(String2DateFormat(name), EDateFormat{-1});
        EXPECT_EQ(String2SP_Language(name), SP_Language{0});
        EXPECT_EQ(String2StorageType(name), EStorageType{0});
        EXPECT_EQ(String2TypeCategory(name), TYPE_CATEGORY{0});
    }
}

} // namespace
} // namespace xeb
