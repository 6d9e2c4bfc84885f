/*
 * Checks the conversions between bytes and their Base64 or binary digits, with fixed cases and,
 * for Base64, against Python run as a filter. Decoded Base64 comes back as a string of 16-bit
 * units, one for each byte.
 */
#include "XEB/publ/Util_classes/Base64.h"
#include "XEB/publ/Util_classes/BinString.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Filter.h"

#include <random>

namespace {

using namespace xeb;

TEST(DataToBase64, BreaksAfterEveryFullLine)
{
    std::string const zeros(58, '\0');
    std::string const line(76, 'A');
    // 56 bytes give 75 letters and one `=`, a full line of 76 that gets its break; the 58th byte
    // falls on a second line, which is short and gets none.
    EXPECT_EQ(DataToBase64AsStdString(zeros.data(), 56, true), line.substr(1) + "=\r\n");
    EXPECT_EQ(DataToBase64AsStdString(zeros.data(), 58, true), line + "\r\nAA==");
    EXPECT_EQ(DataToBase64AsStdString(zeros.data(), 58, false), line + "AA==");
    EXPECT_EQ(DataToBase64("Ma", 2, true), "TWE=");
    EXPECT_EQ(DataToBase64(nullptr, 5, true), "");
}

TEST(DataToBase64, AgreesWithPython)
{
    // Python ends every line with a line feed, and a short last line with none here.
    std::string const encode = test::python_command(
        "import sys, base64; data = sys.stdin.buffer.read(); lines = base64.encodebytes(data).split(b'\\n')[:-1]; "
        "sys.stdout.buffer.write(base64.b64encode(data) + b'|' + b''.join("
        "line + b'\\r\\n' if len(line) == 76 else line for line in lines))");
    std::mt19937 random(3);
    for (uint32_t const length : {1U, 2U, 3U, 56U, 57U, 58U, 114U, 1000U}) {
        std::string bytes(length, '\0');
        for (char& byte : bytes)
            byte = static_cast<char>(random());
        std::string const expected = test::filtered(encode, bytes);
        std::string const plain = DataToBase64AsStdString(bytes.data(), length, false);
        EXPECT_EQ(plain + '|' + DataToBase64AsStdString(bytes.data(), length, true), expected) << length;

        std::u16string units;
        // Without the step through `unsigned char`, a byte such as 0xFF could be sign-extended to
        // 0xFFFF.
        for (char const byte : bytes)
            units += static_cast<char16_t>(static_cast<unsigned char>(byte));
        EXPECT_EQ(DataFromBase64(String(plain.c_str())).view(), units) << length;
    }
}

TEST(DataFromBase64, GivesOneUnitPerByte)
{
    // The bytes are FF 00 80 and, after the skipped line break, 41. The length is given because
    // the view would otherwise end at the zero.
    EXPECT_EQ(DataFromBase64("/wCA\r\nQQ==").view(), std::u16string_view(u"\u00FF\0\u0080A", 4));
    // `QUJD` alone would decode; one foreign character empties the whole result.
    EXPECT_EQ(DataFromBase64(u"QUJDé"), "");
}

TEST(BinString, WritesTheMostSignificantBitFirst)
{
    EXPECT_EQ(DataToBinString("\xA5\x01", 2), "1010010100000001");
    EXPECT_EQ(DataToBinString(nullptr, 2), "");
}

TEST(BinString, ReadsWholeBytesAndTakesOtherCharactersAsZero)
{
    uint32_t length = 19;
    // `length` goes in as 19 characters and comes out as 2 bytes. The first eight, `02 00001`,
    // read as 00000001, and the three left over are dropped.
    unsigned char* const block = DataFromBinString("02 0000111111111111", length);
    ASSERT_EQ(length, 2U);
    EXPECT_EQ(block[0], 0x01);
    EXPECT_EQ(block[1], 0xFF);
    FreeStringA(block);

    unsigned char target[] = {0xFF, 0};
    // The three ones after the first eight digits make no byte, so `target[1]` stays 0.
    length = 11;
    DataFromBinString(u"10100101111", target, length);
    EXPECT_EQ(target[0], 0xA5);
    EXPECT_EQ(target[1], 0);

    EXPECT_EQ(DataFromBinString(static_cast<char16_t const*>(nullptr), length), nullptr);
    EXPECT_EQ(length, 1U);
}

} // namespace
