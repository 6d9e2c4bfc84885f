/*
 * Checks string objects that hold UTF-8 or UTF-16 text as copies, literals, views or slices. The
 * tests follow where a terminating zero can be relied on, when the second encoding is made and
 * kept, what a text releases as it dies, and what compare answers. Handles own the objects, and a
 * helper borrows the string object behind one. Several checks depend on order, since asking for a
 * length, a comparison or the other encoding can leave a converted form behind.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/objects/object_value_string.h"

#include <functional>
#include <string>

using namespace zelk;
using namespace zelk::internal;

namespace {

// Borrows from the handle, so the reference must not be used after the last handle to the text is
// gone.
object_value_string const& text_of(Any const& handle)
{
    return object_as<object_value_string>(handle);
}

TEST(StringObject, EachFormSaysWhereAZeroFollowsItsText)
{
    // Static storage lets literals and views point into these arrays without outliving them. The
    // views take 3 of the 6 characters, so a 'd' and not a zero follows their text.
    static constexpr char bytes[] = "abcdef";
    static constexpr char16_t units[] = u"abcdef";
    Any const utf8 = adopt(object_value_string::create(std::string_view("abc")));
    Any const utf16 = adopt(object_value_string::create(std::u16string_view(u"abc")));
    struct Case {
        char const* form;
        Any text;
        bool u8Terminated;
        bool u16Terminated;
    };
    for (auto const& [form, text, u8Terminated, u16Terminated] : {
             // The two flags stand for UTF-8 and then UTF-16. A slice keeps its source's
             // terminator only if it reaches the end: "bc" of "abc" is followed by the zero, "ab"
             // by 'c'. That affects the flag of the encoding it was sliced in, while the other one
             // stays true.
             Case{"UTF-8 copy", utf8, true, true},
             Case{"UTF-16 copy", utf16, true, true},
             Case{"UTF-8 literal", adopt(object_value_string::create_literal(std::string_view(bytes))), true, true},
             Case{"UTF-16 literal", adopt(object_value_string::create_literal(std::u16string_view(units))), true, true},
             Case{"UTF-8 view", adopt(object_value_string::create_view(std::string_view(bytes, 3), false)), false,
                  false},
             Case{"UTF-16 view", adopt(object_value_string::create_view(std::u16string_view(units, 3), false)), true,
                  false},
             Case{"UTF-8 slice at the end", text_of(utf8).slice(text_of(utf8).utf8().substr(1)), true, true},
             Case{"UTF-8 slice inside", text_of(utf8).slice(text_of(utf8).utf8().substr(0, 2)), false, true},
             Case{"UTF-16 slice at the end", text_of(utf16).slice(text_of(utf16).utf16().substr(1)), true, true},
             Case{"UTF-16 slice inside", text_of(utf16).slice(text_of(utf16).utf16().substr(0, 2)), true, false},
         }) {
        auto const& object = text_of(text);
        EXPECT_EQ(object.has_u8_implicit_null_terminator(), u8Terminated) << form;
        EXPECT_EQ(object.has_u16_implicit_null_terminator(), u16Terminated) << form;
        // Whatever the form, the C string ends where the text does.
        EXPECT_EQ(std::string(object.u8_data_null_terminated()), object.utf8()) << form;
    }
}

TEST(StringObject, MakesTheOtherEncodingOnlyWhenItMustAndKeepsIt)
{
    Any const ascii = adopt(object_value_string::create(std::string_view("plain")));
    // For ASCII the number of units equals the number of bytes, so neither the length nor the hash
    // below needs a UTF-16 copy.
    EXPECT_EQ(text_of(ascii).u16_length(), 5u);
    text_of(ascii).hash();
    EXPECT_FALSE(text_of(ascii).has_u16_data());

    Any const accented = adopt(object_value_string::create(std::string_view("caf\u00e9")));
    EXPECT_TRUE(text_of(accented).has_u8_data() && !text_of(accented).has_u16_data());
    // The text is five bytes but four units, since é takes two bytes. Asking for the length makes
    // the UTF-16 form, and the object keeps it.
    EXPECT_EQ(text_of(accented).u16_length(), 4u);
    EXPECT_TRUE(text_of(accented).has_u16_data());

    // A UTF-8 text compares its bytes with a UTF-16 text whose UTF-8 form is made; the UTF-16 text compares units.
    Any const wide = adopt(object_value_string::create(std::u16string_view(u"caf\u00e8")));
    EXPECT_FALSE(text_of(wide).has_u8_data());
    // Called for its side effect: the UTF-8 form stays with the object after the result is
    // dropped, and the comparisons below rely on it.
    text_of(wide).utf8();
    EXPECT_TRUE(text_of(wide).has_u8_data());
    for (auto [utf8, order] : {std::pair{"caf\u00e9", 1},
                               {"caf\u00e8", 0},
                               {"caf\U0001F600", 1},
                               {"cafe", -1},
                               {"caf\u00e8s", 1},
                               {"ca", -1}}) {
        Any const text = adopt(object_value_string::create(std::string_view(utf8)));
        // Only the sign is compared, as the size of the answer varies with the texts. For é
        // against è the bytes are C3 A9 and C3 A8, so the last byte decides and the sign is
        // positive.
        EXPECT_EQ(text_of(text).compare(text_of(wide)) <=> 0, order <=> 0) << utf8;
        // Has to come before the reversed comparison, which works in units and so may need the
        // UTF-16 form of this text.
        EXPECT_FALSE(text_of(text).has_u16_data()) << utf8;
        EXPECT_EQ(text_of(wide).compare(text_of(text)) <=> 0, 0 <=> order) << utf8;
    }
}

TEST(StringObject, ATextLetsGoOfWhatItShowsAndOfItsCopiesWhenItDiesOrItsContentsGo)
{
    struct Case {
        char const* text;
        /// Makes a text and answers what it alone holds besides the test, which the test holds too.
        std::function<Any(Any& text)> make;
    };
    Case const cases[] = {
        {"a slice",
         [](Any& text) {
             // The slice skips the first four bytes, "the ", and shares the rest with its source,
             // so the source is what must be let go when the slice dies.
             Any source = adopt(object_value_string::create(std::string_view("the text that a slice shows")));
             text = text_of(source).slice(text_of(source).utf8().substr(4));
             return source;
         }},
        {"a UTF-16 text whose UTF-8 copy was made",
         [](Any& text) {
             text = adopt(object_value_string::create(std::u16string_view(u"caf\u00e8")));
             return text_of(text).u8_as_bytearray();
         }},
        {"a UTF-8 text whose UTF-16 copy and array were made",
         [](Any& text) {
             // Both derived forms are made on the slice, so letting go must still reach the source
             // with those copies present.
             Any source = adopt(object_value_string::create(std::string_view("the text of a view")));
             text = text_of(source).slice(text_of(source).utf8().substr(4));
             text_of(text).utf16();
             text_of(text).u8_as_bytearray();
             return source;
         }},
    };
    for (Case const& each : cases)
        test::expect_let_go_at_the_end(each.make, each.text);
}

TEST(StringObject, TextsEqualOverTheShorterLengthAnswerTheDifferenceOfTheirLengths)
{
    auto const utf8 = [](std::string_view text) { return adopt(object_value_string::create(text)); };
    auto const utf16 = [](std::u16string_view text) { return adopt(object_value_string::create(text)); };
    // Only a UTF-8 text reads the UTF-8 form that a UTF-16 one has made.
    auto const utf16WithUtf8 = [&](std::u16string_view text) {
        Any made = utf16(text);
        // Discards the text but leaves its UTF-8 form in the object, which sets these cases apart
        // from plain UTF-16 ones.
        text_of(made).utf8();
        return made;
    };
    struct Case {
        char const* what;
        Any a;
        Any b;
        int64_t order;
    };
    // Exact answers are expected here, not just signs. "ab" against "abcd" gives 2 - 4 = -2,
    // whereas "ab" against "ad" differs within the shared length and gives 'b' - 'd' = -2. When
    // the UTF-16 text has its UTF-8 form, the left side picks the measure: "é" against "été" is 1
    // - 3 units, the reverse 5 - 2 bytes. For U+10000 against U+E000 the answer is their code
    // point difference, 0x2000; the raw unit 0xD800 would have sorted first.
    for (auto const& [what, a, b, order] : {
             Case{"two UTF-16 texts, the shorter first", utf16(u"ab"), utf16(u"abcd"), -2},
             {"two UTF-16 texts, the longer first", utf16(u"abcd"), utf16(u"a"), 3},
             {"two UTF-16 texts, equal", utf16(u"abé"), utf16(u"abé"), 0},
             {"two UTF-16 texts, a unit apart", utf16(u"ab"), utf16(u"ad"), -2},
             {"two UTF-8 texts, in bytes", utf8("aé"), utf8("a"), 2},
             {"ASCII and UTF-16", utf8("abc"), utf16(u"abcde"), -2},
             {"UTF-8 and UTF-16, in units", utf8("étage"), utf16(u"ét"), 3},
             {"UTF-16 and UTF-8, in units", utf16(u"é"), utf8("été"), -2},
             {"UTF-16 with its UTF-8 form and UTF-8, in units", utf16WithUtf8(u"é"), utf8("été"), -2},
             {"UTF-16 with its UTF-8 form and UTF-8, surrogates last", utf16WithUtf8(u"\U00010000"), utf8("\uE000"),
              0x2000},
             {"UTF-16 with its UTF-8 form and ASCII, in units", utf16WithUtf8(u"aé"), utf8("a"), 1},
             {"UTF-8 and UTF-16 with its UTF-8 form, in bytes", utf8("été"), utf16WithUtf8(u"é"), 3},
             {"ASCII and UTF-16 with its UTF-8 form, in bytes", utf8("a"), utf16WithUtf8(u"aé"), -2},
         })
        EXPECT_EQ(text_of(a).compare(text_of(b)), order) << what;
}

} // namespace
