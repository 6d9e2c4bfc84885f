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
    EXPECT_EQ(encodeBase64("\xFB\xFF", {.urlSafe = true}), "-_8=");
    EXPECT_EQ(encodeBase64("f", {.padded = false}), "Zg");
}

TEST(Base64, DecodesBothAlphabetsWithOrWithoutPaddingAndSpaces)
{
    for (auto text : {"-_8=", "+_8", " +/\r\n8\t= "})
        EXPECT_EQ(decodeBase64(text), "\xFB\xFF") << text;
}

TEST(Base64, RefusesWhatIsNotBase64)
{
    for (auto text : {"Q", "QQ=", "QUJD=", "QUJD====", "=", "QQ==QQ==", "QQ\vQQ", "QQ*Q", "QQ\xC3\xA9"})
        EXPECT_EQ(decodeBase64(text), std::nullopt) << text;
}

} // namespace
