#include "tests/zelk/support/testing.h"

using namespace zelk;

TEST(String, AllEncodingsOfOneTextAreEqualAndHashAlike)
{
    String const utf8 = "a\u00e9\U0001F600";
    for (String const& other :
         {String(u"a\u00e9\U0001F600"), String(U"a\u00e9\U0001F600"), String(L"a\u00e9\U0001F600")}) {
        EXPECT_EQ(utf8, other);
        EXPECT_EQ(std::hash<String>()(utf8), std::hash<String>()(other));
        EXPECT_STREQ(other.c_str(), utf8.c_str());
    }
    EXPECT_EQ(utf8.length(), 4);
    EXPECT_LT(String(u"\uFFFF"), String(u"\U00010000"));
}

TEST(String, MalformedTextEqualsOnlyItself)
{
    String const malformed = "\xC3\x28";
    EXPECT_EQ(malformed.length(), 0);
    EXPECT_EQ(malformed, String("\xC3\x28"));
    EXPECT_NE(malformed, String());
}

TEST(String, ArgFollowsThePlaceholderGrammar)
{
    for (auto [pattern, expected] : {std::pair{"{} of {}", "a of 2"},
                                     {"{1} {} {}", "2 a 2"},
                                     {"{{}", "{}"},
                                     {"{{{}", "{a"},
                                     {"}}{x}", "}}{x}"},
                                     {"{1{}", "{1a"},
                                     {"ab{12", "ab"},
                                     {"<{2}{007}>", "<>"}})
        EXPECT_EQ(String(pattern).arg("a", 2, None()), expected) << pattern;
    EXPECT_THROW(String("{2147483648}").arg(), std::out_of_range);
}
