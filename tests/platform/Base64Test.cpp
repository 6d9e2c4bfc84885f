/*
 * Encodes and decodes Base64 in both directions and checks which texts the decoder refuses.
 * Decoding gives an empty optional for bad input, which is how refusal is told apart from an empty
 * result.
 */
#include "platform/Base64.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

struct Case {
    std::string_view bytes;
    std::string_view text;
};

TEST(Base64, MatchesTheVectorsOfTheStandard)
{
    for (auto [bytes, text] : {Case{"", ""},
                               {"f", "Zg=="},
                               {"fo", "Zm8="},
                               {"foo", "Zm9v"},
                               {"foob", "Zm9vYg=="},
                               {"fooba", "Zm9vYmE="},
                               {"foobar", "Zm9vYmFy"},
                               {"\xFB\xFF", "+/8="}}) {
        EXPECT_EQ(encodeBase64(bytes), text);
        EXPECT_EQ(decodeBase64(text), bytes);
    }
    // These two bytes yield the values 62, 63 and 60, and the first two are where the alphabets
    // differ.
    EXPECT_EQ(encodeBase64("\xFB\xFF", {.urlSafe = true}), "-_8=");
    EXPECT_EQ(encodeBase64("f", {.padded = false}), "Zg");
    EXPECT_EQ(encodeBase64("fo", {.padded = false}), "Zm8");
}

TEST(Base64, ReadsALongTextAlikeWhereverABreakOrAFaultInterruptsItsGroups)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    std::string const text = encodeBase64(bytes);
    // 256 bytes make 85 groups of three and one byte over, so 86 groups of four characters.
    ASSERT_EQ(text.size(), 344u);
    EXPECT_EQ(decodeBase64(text), bytes);
    for (size_t at = 0; at <= text.size(); ++at) {
        std::string broken = text;
        EXPECT_EQ(decodeBase64(broken.insert(at, "\r\n")), bytes) << at;
        std::string faulty = text;
        EXPECT_EQ(decodeBase64(faulty.insert(at, "*")), std::nullopt) << at;
    }
    // Every character apart makes the decoder read one at a time.
    std::string spaced;
    for (char const character : text)
        spaced += {character, ' '};
    EXPECT_EQ(decodeBase64(spaced), bytes);
    // Eight characters end on a whole group, where no padding may stand.
    EXPECT_EQ(decodeBase64(text.substr(0, 8) + "=" + text.substr(8)), std::nullopt);
}

TEST(Base64, DecodesBothAlphabetsWithOrWithoutPaddingAndSpaces)
{
    for (auto text : {"-_8=", "+_8", " +/\r\n8\t= "})
        EXPECT_EQ(decodeBase64(text), "\xFB\xFF") << text;
}

TEST(Base64, RefusesWhatIsNotBase64)
{
    // A lone Q carries six bits, too few for a byte. Padding must be complete or absent: "QQ"
    // would do, "QQ=" does not. A vertical tab is not among the spaces passed over.
    for (auto text : {"Q", "QQ=", "QUJD=", "QUJD====", "=", "QQ==QQ==", "QQ\vQQ", "QQ*Q", "QQ\xC3\xA9"})
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
}

} // namespace
