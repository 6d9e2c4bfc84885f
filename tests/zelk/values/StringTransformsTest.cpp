/*
 * Derives new strings by cutting, trimming, padding, replacing, mapping case, splitting and
 * joining, and checks both the characters and the kind of object that results. The content tests
 * repeat their tables over the forms that for_each_form hands out. The object tests ask whether a
 * result is the source itself, a UTF-16 slice of it or a text of its own, which they read from
 * same_object, isView and is_utf8. Callers can depend on that difference, because a slice shares
 * memory with its source and need not end in a zero.
 */
#include "tests/zelk/values/text_forms.h"
#include "zelk/objects/object_value_string.h"

using namespace zelk;
using namespace zelk::test;

TEST(StringTransforms, SlicesClampTheStopButNotTheStart)
{
    for_each_form("abcd", [](String const& text) {
        // A negative position counts from the end, so sliced(-3, -1) of four units is 1 to 3. A
        // stop of 100 is cut to 4, but a start of -5 lies before the text and gives an empty part.
        // left takes a stop and right a start, hence right(0) is the whole text, and chopped(0) is
        // empty just as a stop of 0 would be. The INT64 limits are there because adding a length
        // or an offset to them must not overflow.
        for (auto const& [part, expected] : {std::pair{text.sliced(1, 3), "bc"},
                                             {text.sliced(-3, -1), "bc"},
                                             {text.sliced(2, 100), "cd"},
                                             {text.sliced(-2), "cd"},
                                             {text.sliced(3, 2), ""},
                                             {text.sliced(4), ""},
                                             {text.sliced(-5), ""},
                                             {text.sliced(INT64_MIN, INT64_MAX), ""},
                                             {text.substr(1, 2), "bc"},
                                             {text.substr(-2, 2), ""},
                                             {text.substr(1, -1), ""},
                                             {text.mid(1, INT64_MAX), "bcd"},
                                             {text.left(-1), "abc"},
                                             {text.right(0), "abcd"},
                                             {text.right(5), ""},
                                             {text.right(INT64_MIN), ""},
                                             {text.chopped(1), "abc"},
                                             {text.chopped(0), ""}})
            EXPECT_EQ(part, expected);
    });
}

TEST(StringTransforms, TrimsUnicodeWhiteSpace)
{
    // U+200B is not white space and stops the trimming. The last row guards against looking at
    // single bytes: its emoji ends in 0xA0 in UTF-8, the number of the no-break space, and in the
    // unit 0xDE20 in UTF-16, whose low byte is that of a space.
    for (auto [given, both, left, right] :
         {std::tuple{" \t a b\r\n", "a b", "a b\r\n", " \t a b"},
          {"   ", "", "", ""},
          {"\u00A0\u3000a\u0085\u1680", "a", "a\u0085\u1680", "\u00A0\u3000a"},
          {"\u200A\u200B\u2029", "\u200B", "\u200B\u2029", "\u200A\u200B"},
          {"\u00E0 \U0001F620", "\u00E0 \U0001F620", "\u00E0 \U0001F620", "\u00E0 \U0001F620"}}) {
        for_each_form(given, [&](String const& text) {
            EXPECT_EQ(text.trimmed(), both);
            EXPECT_EQ(text.ltrimmed(), left);
            EXPECT_EQ(text.rtrimmed(), right);
        });
    }
    // In malformed text 0x85 and 0xA0 are plain bytes and not the white space of those numbers, so
    // only the final ASCII space goes.
    EXPECT_STREQ(String("\x80 \x85\xA0 ").trimmed().c_str(), "\x80 \x85\xA0");
}

TEST(StringTransforms, PadsRepeatsAndReverses)
{
    for_each_form("AB", [](String const& text) {
        EXPECT_EQ(text.paddedLeft(4, u'\u20AC'), "\u20AC\u20ACAB");
        EXPECT_EQ(text.paddedRight(3), "AB ");
        // leftJustified puts the fill in front. With true as the last argument a text that is too
        // long is cut, and rightJustified keeps its end.
        EXPECT_EQ(text.leftJustified(3, u'-'), "-AB");
        EXPECT_EQ(text.rightJustified(1, u'-', true), "B");
        EXPECT_EQ(text.repeated(3), "ABABAB");
        EXPECT_EQ(text.first(1).repeated(3), "AAA");
        EXPECT_EQ(text.repeated(-1), "");
    });
    // The two surrogates of the emoji keep their order; reversing unit by unit would break the
    // pair.
    for_each_form("a\U0001F600\u00e9", [](String const& text) { EXPECT_EQ(text.reversed(), "\u00e9\U0001F600a"); });
    // Stray continuation bytes stay together in their order while the text around them turns. The
    // literals are split because the a would otherwise be read as another digit of the hex escape.
    EXPECT_STREQ(String("\x80\x81"
                        "a\xC3")
                     .reversed()
                     .c_str(),
                 "\xC3"
                 "a\x80\x81");
}

TEST(StringTransforms, ReplacesWithoutOverlapOrSecondSearch)
{
    // The search goes on behind what was replaced: "aaa" gives "ba", with one a left over, and the
    // "abab" put in for "ab" is not searched again. An empty from changes nothing.
    for (auto [given, from, to, expected] : {std::tuple{"aaa", "aa", "b", "ba"},
                                             {"abab", "ab", "abab", "abababab"},
                                             {"aaa", "a", "aa", "aaaaaa"},
                                             {"test", "t", "", "es"},
                                             {"abab", "ab", "", ""},
                                             {"abc", "", "x", "abc"},
                                             {"a\u00e9a", "a", "b", "b\u00e9b"},
                                             {"aba", "a", "\u20AC", "\u20ACb\u20AC"},
                                             {"\U0001F600\u00e9", "\u00e9", "e", "\U0001F600e"}})
        for_each_form(given, [&](String const& text) { EXPECT_EQ(text.replaced(from, to), expected) << from; });
}

TEST(StringTransforms, WhatChangesNothingAnswersTheSameObject)
{
    for_each_form("ab", [](String const& text) {
        // Identity matters here, not just equality: a copy with the same characters would fail.
        for (String const& result : {text.trimmed(), text.paddedLeft(2), text.paddedRight(-1), text.replaced("xy", "z"),
                                     text.replaced(u'x', u'y'), text.split(u',').at(0).unwrap(), text.clone()})
            EXPECT_TRUE(same_object(result, text));
    });
}

TEST(StringTransforms, WhatChangesIsANewTextInTheFormThatEachMemberNames)
{
    // STORED means that the result keeps the storage of the text it came from.
    enum class Made { UTF16, UTF8, STORED };
    auto const storage = [](String const& text) {
        return internal::object_as<internal::object_value_string>(text).is_utf8() ? Made::UTF8 : Made::UTF16;
    };
    for (char const* given : {"ab-", "\u00e9b-"}) {
        for_each_form(given, [&](String const& text) {
            struct Case {
                char const* member;
                String result;
                Made made;
            };
            // toLower changes no character of "ab-" and still makes a new object, unlike the
            // members that answer the text itself when there is nothing to do. Replacing a unit
            // keeps the storage only while both units are ASCII; the euro sign forces UTF-16.
            for (auto const& [member, result, made] :
                 {Case{"paddedLeft", text.paddedLeft(5, u'.'), Made::UTF16},
                  {"paddedRight", text.paddedRight(5), Made::UTF16},
                  {"repeated", text.repeated(2), Made::UTF16},
                  {"replaced text by text", text.replaced("b-", "cd"), Made::UTF16},
                  {"replaced text by unit", text.replaced("b-", u'c'), Made::UTF16},
                  {"replaced unit by text", text.replaced(u'b', "cd"), Made::UTF16},
                  {"replaced unit by a wide unit", text.replaced(u'b', u'\u20AC'), Made::UTF16},
                  {"replaced ASCII units", text.replaced(u'b', u'c'), Made::STORED},
                  {"reversed", text.reversed(), Made::STORED},
                  {"toLower", text.toLower(), Made::UTF8},
                  {"toUpper", text.toUpper(), Made::UTF8}}) {
                EXPECT_FALSE(same_object(result, text)) << member;
                // A slice would be a UTF-16 object that is also a view, so this equality rules
                // slices out.
                EXPECT_TRUE(result.isView() == (storage(result) == Made::UTF8)) << member << ": a text of its own";
                EXPECT_EQ(storage(result), made == Made::STORED ? storage(text) : made) << member;
            }
        });
    }
}

TEST(StringTransforms, MapsCaseOneCodePointAtATime)
{
    // The sharp s would need two letters in upper case, and a mapping from one code point to one
    // leaves it as it is.
    for_each_form("stra\u00DFE \u00e9", [](String const& text) {
        EXPECT_EQ(text.toUpper(), "STRA\u00DFE \u00C9");
        EXPECT_EQ(text.toLower(), "stra\u00DFe \u00e9");
        EXPECT_EQ(text.capitalized(), "Stra\u00DFe \u00e9");
    });
    // The first letter is a surrogate pair, so capitalized has to take two units as the head
    // before it lowers the rest.
    EXPECT_EQ(String(u"\U00010428AB").capitalized(), "\U00010400ab");
    // Of more than one unit, the two mapped parts make one owning UTF-16 copy.
    for (auto [given, expected] :
         {std::pair{"aB", "Ab"}, {"\u00e9T\u00c9", "\u00c9t\u00e9"}, {"\U00010428", "\U00010400"}}) {
        for_each_form(given, [&](String const& text) {
            String const capital = text.capitalized();
            EXPECT_EQ(capital, expected);
            EXPECT_FALSE(capital.isView());
        });
    }
    // Mapping stops at the malformed byte and drops what follows it, whereas a zero inside the
    // text is carried along.
    EXPECT_EQ(String("AB\xFFXY").toLower(), "ab");
    EXPECT_EQ(String("A\0B", 3).toLower(), String("a\0b", 3));
}

TEST(StringSplitting, KeepsOrSkipsEmptyParts)
{
    // Each part is written with a bar behind it, so "|" is one empty part and "" is none. An empty
    // text therefore splits into one part, or into none when empty parts are skipped. Separators
    // are taken from the left: in "a---b--" the third dash belongs to the second part.
    for (auto [given, separator, all, filled] : {std::tuple{"a,b,,c", ",", "a|b||c|", "a|b|c|"},
                                                 {", ,", ",", "| ||", " |"},
                                                 {"", ",", "|", ""},
                                                 {"abc", "", "abc|", "abc|"},
                                                 {"a---b--", "--", "a|-b||", "a|-b|"},
                                                 {"a\u20AC\U0001F600", "\u20AC", "a|\U0001F600|", "a|\U0001F600|"}}) {
        for_each_form(given, [&](String const& text) {
            EXPECT_EQ(parts_of_split(text.split(separator)), all);
            EXPECT_EQ(parts_of_split(text.splitSkipEmpty(separator)), filled);
        });
    }
    auto const parts = String("a,b").splitSkipEmpty(u',');
    // The rule outlives the split: the list itself refuses an empty string that is appended later.
    EXPECT_EQ(parts.elementsType().name(), "NonEmpty<String>");
    EXPECT_TRUE(parts.append("").is_error());
    EXPECT_FALSE(parts.append("c").is_error());
}

TEST(StringSplitting, APartIsASliceOfTheUtf16UnitsAndOnlyTheLastCanEndWhereTheTextEnds)
{
    for (auto [given, separator] : {std::pair{"a,b,,c", ","}, {"\u00e9--b----c", "--"}}) {
        for_each_form(given, [&](String const& text) {
            for (Any const& list : {Any(text.split(separator)), Any(text.splitSkipEmpty(separator))}) {
                auto const parts = internal::items_of(list);
                for (size_t index = 0; index < parts.size(); ++index) {
                    String const part = String::cast(parts[index]).unwrap();
                    if (part.isEmpty()) {
                        // An empty part is the shared empty string and no slice, so the checks on
                        // storage and termination do not apply to it.
                        EXPECT_TRUE(same_object(part, String())) << index;
                        continue;
                    }
                    EXPECT_FALSE(internal::object_as<internal::object_value_string>(part).is_utf8()) << index;
                    // Behind an earlier part lies a separator. The last part ends where the text
                    // ends and is terminated only if the text is; both texts end in a filled part,
                    // so this holds with empty parts skipped too.
                    EXPECT_EQ(part.isNullTerminated(), index + 1 == parts.size() && text.isNullTerminated()) << index;
                }
            }
        });
    }
}

TEST(StringSplitting, ASectionIsARangeOfParts)
{
    // Both ends are included and may count from the last part. An end of 10 is cut to the last
    // part, but a start of -5 among four parts is not moved up to 0 and gives an empty text, as
    // does an end before the start.
    for (auto [start, end, expected] : {std::tuple{1, 2, "b,"},
                                        {3, -1, "d"},
                                        {-1, -1, "d"},
                                        {0, 10, "a,b,,d"},
                                        {2, 2, ""},
                                        {4, 4, ""},
                                        {3, 2, ""},
                                        {0, -5, ""},
                                        {-5, 1, ""}})
        for_each_form("a,b,,d",
                      [&](String const& text) { EXPECT_EQ(text.section(u',', start, end), expected) << start; });
}

TEST(StringSplitting, ASectionOfOnePartIsThatPartAndOfMoreIsOneOwningCopy)
{
    for_each_form("a,b,c,d", [](String const& text) {
        String const one = text.section(u',', 1, 1);
        EXPECT_EQ(one, "b");
        EXPECT_TRUE(one.isView());
        EXPECT_FALSE(internal::object_as<internal::object_value_string>(one).is_utf8());
        // A range of several parts is copied even when, as with 0 to -1, it covers the whole text.
        for (auto [start, end] : {std::pair{1, 2}, {0, -1}})
            EXPECT_FALSE(text.section(u',', start, end).isView()) << start << ", " << end;
    });
    // With no separator the only part is the text, which comes back as the same object.
    for_each_form("abc", [](String const& text) { EXPECT_TRUE(same_object(text.section(u',', 0, 0), text)); });
    EXPECT_TRUE(same_object(String("a,,b").section(u',', 1, 1), String()));
}

TEST(StringSplitting, JoinTakesTextsAndUnits)
{
    EXPECT_EQ(String(", ").join(String("a b c").split(u' ')), "a, b, c");
    // Small integers are taken as units: 65 is A, 200 is U+00C8 and -1 wraps to 0xFFFF. The empty
    // first item still gets its separator.
    EXPECT_EQ(String(",").join({"", lazy("b"), 65, -1, 200}), u",b,A,\uFFFF,\u00C8");
    EXPECT_EQ(String(",").join(List<String>()), "");
    // An item of none of the three kinds is coerced to one of them; the walk ends at the first that cannot be.
    for (auto [item, expected] : std::initializer_list<std::pair<Any, char const*>>{
             {70000, "a,70000,b"}, {-129, "a,-129,b"}, {1.5, "a,1.5,b"}, {List<Any>{"x"}, "a"}})
        EXPECT_EQ(String(",").join({"a", item, "b"}), expected) << expected;
}
