/*
 * Looks texts up, compares them and matches them against patterns, and demands one answer however
 * a text is stored. Tables of cases go through for_each_form, whose callback repeats the same
 * expectations for each form it receives; nesting two calls pairs the forms of the text with those
 * of the needle. Positions count UTF-16 units. Natural order is checked first against a
 * hand-written ascending list, then for consistency over generated texts.
 */
#include "tests/zelk/values/text_forms.h"

#include <algorithm>

using namespace zelk;
using namespace zelk::test;

TEST(StringSearch, FindsTextsAlikeInEveryForm)
{
    struct Case {
        char const* text;
        char const* needle;
        int64_t from, first, last, count;
    };
    // A negative from counts from the end: -1 in "abcb" is 4 - 1 = 3. One that is still negative
    // then, such as -8, finds nothing in either direction. Past the end indexOf fails, while
    // lastIndexOf falls back to the last place where the needle fits, so "cb" from 3 is found at
    // 2. Matches are counted without overlap, two for "aa" in "aaaa", and an empty needle is not
    // found even in an empty text.
    for (Case const& c : {Case{"abcb", "b", -1, 3, 3, 2},
                          {"abcb", "b", 4, -1, 3, 2},
                          {"abcb", "b", -8, -1, -1, 2},
                          {"abcb", "cb", 3, -1, 2, 1},
                          {"abcb", "cb", INT64_MAX, -1, 2, 1},
                          {"abcb", "", 0, -1, -1, 0},
                          {"", "", 0, -1, -1, 0},
                          {"ab", "abc", 0, -1, -1, 0},
                          {"aaaa", "aa", 1, 1, 1, 2},
                          {"abc", "\u00e9", 0, -1, -1, 0},
                          {"\U0001F600a\U0001F600a", "a", 3, 5, 2, 2},
                          {"\u00e9\U0001F600\u00e9\U0001F600", "\U0001F600", 2, 4, 1, 2}}) {
        for_each_form(c.text, [&](String const& text) {
            for_each_form(c.needle, [&](String const& needle) {
                EXPECT_EQ(text.indexOf(needle, c.from), c.first);
                EXPECT_EQ(text.lastIndexOf(needle, c.from), c.last);
                EXPECT_EQ(text.count(needle), c.count);
                EXPECT_EQ(text.contains(needle), c.count != 0);
                // A needle of one unit must give the same answers through the overloads that take
                // a unit; an emoji is two units and stays out.
                if (needle.length() == 1) {
                    EXPECT_EQ(text.indexOf(needle.first(), c.from), c.first);
                    EXPECT_EQ(text.lastIndexOf(needle.first(), c.from), c.last);
                    EXPECT_EQ(text.count(needle.first()), c.count);
                }
            });
        });
    }
    // 0x0161 ends in the byte 0x61, the letter a, so a unit cut to one byte before the comparison
    // would be found here.
    EXPECT_FALSE(String("abc").contains(u'\x0161')) << "a unit is not its low byte";
}

TEST(StringSearch, ReadsAUnitFromEitherEnd)
{
    for_each_form("a\u00e9c", [](String const& text) {
        EXPECT_EQ(std::u16string({text.at(1), text.at(-1), text.atOr(3, u'x'), text.atOr(-4, u'y')}), u"\u00e9cxy");
        EXPECT_EQ(text.at(3), 0);
    });
    EXPECT_EQ(String("a").atOr(1, u'\u20AC'), u'\u20AC');
    EXPECT_EQ(String().back(), 0);
}

TEST(StringSearch, TestsPrefixesAndSuffixesAlikeInEveryForm)
{
    for (auto [whole, part, starts, ends] : {std::tuple{"abc", "", true, true},
                                             {"", "", true, true},
                                             {"", "a", false, false},
                                             {"abc", "a", true, false},
                                             {"abc", "bc", false, true},
                                             {"ab", "abc", false, false},
                                             {"abc", "\u00e9", false, false},
                                             {"\u00e9a", "a", false, true},
                                             {"\u20ACa\u20AC", "\u20AC", true, true},
                                             {"a\U0001F600", "\U0001F600", false, true}}) {
        String const affix = part;
        auto const check = [&](String const& text, auto const& given) {
            EXPECT_EQ(text.startsWith(given), starts) << part;
            EXPECT_EQ(text.endsWith(given), ends) << part;
        };
        for_each_form(whole, [&](String const& text) {
            for_each_form(affix, [&](String const& form) { check(text, form); });
            check(text, part);
            check(text, affix.data());
            if (affix.length() == 1)
                check(text, affix.first());
        });
    }
    // A null pointer counts as the empty prefix.
    EXPECT_TRUE(String("a").startsWith(static_cast<char const*>(nullptr)));
}

TEST(StringSearch, NaturalOrderIgnoresCaseAndReadsTheLastNumber)
{
    // A number that ends the text compares by value: a9 comes before a10, and the two long
    // numbers, both above INT64_MAX, keep their order. In "a1x" the digits are not last, so it
    // follows them. Keep the list strictly ascending, since the expected sign comes from the
    // indexes alone.
    std::vector<String> const ascending = {"",
                                           "\x80",
                                           "\x81",
                                           "9",
                                           "10",
                                           "a",
                                           "a/",
                                           "a0",
                                           "A2",
                                           "a9",
                                           "a10",
                                           "a99999999999999999999",
                                           "a100000000000000000000",
                                           "a1x",
                                           "A2B",
                                           "x10",
                                           "xy9",
                                           "\u00C9"};
    for (size_t a = 0; a < ascending.size(); ++a) {
        for (size_t b = 0; b < ascending.size(); ++b)
            EXPECT_EQ(ascending[a].compareNatural(ascending[b]), (a > b) - (a < b)) << a << " against " << b;
    }
    // A result of 0 does not mean equal texts: a leading zero and case are passed over.
    EXPECT_EQ(String("File01").compareNatural(u"file1"), 0);
    EXPECT_EQ(String("\u00C9").compareNatural("\u00e9"), 0);
}

TEST(StringSearch, NaturalOrderHasNoCycles)
{
    std::vector<std::string> texts = {""};
    // Each text shorter than three letters is extended by each of the seven letters, which gives 1
    // + 7 + 49 + 343 = 400 texts. They are appended in order of length, so the first with three
    // letters ends the loop.
    for (size_t index = 0; texts[index].size() < 3; ++index) {
        for (char const letter : std::string_view("019/aB\xFF"))
            texts.push_back(texts[index] + letter);
    }
    std::vector<String> strings(texts.begin(), texts.end());

    // An order is consistent exactly when it agrees with the count of the texts before each.
    std::vector<int64_t> ranks;
    for (String const& text : strings)
        ranks.push_back(
            std::ranges::count_if(strings, [&](String const& other) { return other.compareNatural(text) < 0; }));
    // In a cycle a < b < c < a the ranks would have to rise all the way round, which numbers
    // cannot do, so some pair would fail. Texts that compare as 0 need the same rank.
    for (size_t a = 0; a < strings.size(); ++a) {
        for (size_t b = 0; b < strings.size(); ++b)
            ASSERT_EQ(strings[a].compareNatural(strings[b]), std::clamp<int64_t>(ranks[a] - ranks[b], -1, 1))
                << texts[a] << " " << texts[b];
    }
}

TEST(StringSearch, MatchesWildcards)
{
    // The pattern must cover the whole text, case included. In "*ab" on "aab" a star that takes
    // nothing leaves b facing the second a, so the matcher has to let the star take one unit.
    for (auto [whole, pattern, matches] : {std::tuple{"", "", true},
                                           {"", "**", true},
                                           {"", "?", false},
                                           {"hello", "h*lo", true},
                                           {"hello", "h?llo", true},
                                           {"hello", "*l*l*l*", false},
                                           {"Hello", "h*", false},
                                           {"abc", "ab", false},
                                           {"aab", "*ab", true},
                                           {"*abc", "*c", true},
                                           {"\u00e9t\u00e9", "?t*", true}})
        for_each_form(whole, [&](String const& text) { EXPECT_EQ(text.matchesWildcard(pattern), matches) << pattern; });
}
