/*
 * Checks how texts and byte arrays are put together: by filling placeholders in a pattern and by
 * appending parts to a builder. The formatting tests settle the grammar of placeholders, the
 * encoding of the result and which arguments get evaluated. The builder tests compare contents as
 * well as object identity and data addresses, because a builder with one part may pass that part
 * on, while several parts are copied into a new text.
 */
#include "tests/zelk/values/text_forms.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/values/byte_array_builder.h"
#include "zelk/values/string_builder.h"

using namespace zelk;
using namespace zelk::literals;
using namespace zelk::test;

TEST(StringFormatting, ArgFollowsThePlaceholderGrammar)
{
    // An empty pair takes the next argument, and a number is an index from zero that does not move
    // this counter: "{1} {} {}" gives "2 a 2". "{{" stands for one brace. What does not form a
    // placeholder stays as written, as in "{1{}", but a brace left open at the end is dropped with
    // its digits, so "ab{12" gives "ab". None and an index beyond the arguments write nothing.
    for (auto [pattern, expected] : {std::pair{"{} of {}", "a of 2"},
                                     {"{1} {} {}", "2 a 2"},
                                     {"\u00e9{001}", "\u00e92"},
                                     {"{{}", "{}"},
                                     {"{{{}", "{a"},
                                     {"}}{x}{-1}{ }", "}}{x}{-1}{ }"},
                                     {"{1{}", "{1a"},
                                     {"ab{12", "ab"},
                                     {"{", ""},
                                     {"<{2}{2147483647}>", "<>"}})
        for_each_form(pattern, [&](String const& form) { EXPECT_EQ(form.arg("a", 2, None()), expected); });
    // 2147483647 is still an index, merely one without an argument; one more no longer fits an int
    // and throws.
    EXPECT_THROW(String("{2147483648}").arg(), std::out_of_range);
}

TEST(StringFormatting, ArgBuildsAnOwningUtf16TextOfAPatternOfAnyLength)
{
    // Patterns without a placeholder are included, since the result must be a new UTF-16 text even
    // when there is nothing to replace.
    for (std::string const& pattern : {std::string("plain"), std::string(100, 'a'), std::string(100, 'a') + "{}"}) {
        for_each_form(String(pattern), [&](String const& form) {
            String const formatted = form.arg("b");
            EXPECT_FALSE(formatted.isView()) << pattern;
            EXPECT_FALSE(internal::object_as<internal::object_value_string>(formatted).is_utf8()) << pattern;
        });
    }
}

TEST(StringFormatting, ArgWritesAFloatAsItsText)
{
    // A positive fraction loses its leading zero and a negative one keeps it. At most six decimals
    // are written, so 1e-7 in the list below becomes 0.
    EXPECT_EQ(String("{} {} {} {}").arg(0.5, -0.5, 2.0, 1.0 / 3), ".5 -0.5 2 .333333");
    EXPECT_EQ(String("{}").arg(List<Any>{1.5, 1e-7}), "<List<Any> [1.5,0]>");
}

TEST(StringFormatting, AnArgumentThatNoPlaceholderNamesIsNotEvaluated)
{
    Any const named = lazy("x");
    Any const unnamed = lazy("y");
    EXPECT_EQ(String("{1}").arg(unnamed, named), "x");
    EXPECT_EQ(String("{1}").argWith(List<Any>{unnamed, named}), "x");
    // Has to come after both calls: neither `arg` nor `argWith` may have computed the value that
    // the pattern does not name.
    EXPECT_TRUE(internal::is_lazy_result(unnamed));
}

TEST(StringFormatting, ArgWithTakesAnyIterable)
{
    HashSet<Integer> const numbers;
    numbers.insert(1).unwrap();
    numbers.insert(2).unwrap();
    EXPECT_EQ(String("{} {}").argWith(numbers), "1 2");
    // An empty map is a valid source without arguments, so both placeholders vanish and the space
    // between them stays.
    EXPECT_EQ(String("{} {}").argWith(HashMap<String, Integer>()), " ");
}

TEST(StringBuilder, JoinsEveryKindOfPartInOrder)
{
    string_builder builder("a\u00e9", u"b");
    std::u16string expected = u"a\u00e9b";
    // Each round adds six parts and nine UTF-16 units, the emoji counting as two, so the builder
    // ends with 3 + 40 * 9 = 363 units.
    for (int round = 0; round < 40; ++round) {
        // The explicit length cuts the last literal: "gh" is added and the exclamation mark is
        // not.
        builder.append(u'c').append("de").append_static(u"f").append(u"gh!", 2)
            << String("\U0001F600") << std::string("\u00e9");
        expected += u"cdefgh\U0001F600\u00e9";
    }
    builder.append(static_cast<char16_t const*>(nullptr));
    EXPECT_EQ(builder.length(), expected.size());
    String const built = builder;
    EXPECT_EQ(built, expected);
    // Building again without a change gives the same object, and the append on the next line must
    // not be answered with that earlier result.
    EXPECT_TRUE(same_object(builder.build(), built));
    EXPECT_EQ(builder.append(u'!').build(), expected + u'!');
    EXPECT_EQ(String("a"_string + u'.' + "b"_string + "c"), "a.bc");
}

TEST(StringBuilder, ASinglePartIsNotCopied)
{
    // `append_static` keeps the pointer, so the array needs static storage. The plus sign turns
    // the array into a pointer, which makes the check compare addresses and not characters.
    static constexpr char16_t LITERAL[] = u"abc";
    EXPECT_EQ(string_builder().append_static(LITERAL).build().data(), +LITERAL);
    String const text = "abc";
    EXPECT_TRUE(same_object(string_builder().append(text).build(), text));
    // Two empty parts still give the shared empty text.
    EXPECT_TRUE(same_object(string_builder().append("").append(String()).build(), String()));
}

TEST(StringBuilder, AnEmptyPartIsAPartTooSoThatTwoPartsBuildACopy)
{
    static constexpr char16_t LITERAL[] = u"abc";
    String const ab = "ab";
    struct Case {
        char const* what;
        string_builder builder;
    };
    for (auto& [what, builder] : {
             // The null pointer counts as an empty part, and a length of 3 beside it is ignored.
             // With a second part present, the static text is copied even though the other part
             // adds nothing, so the address differs and the result is no view.
             Case{"an empty String and static text", string_builder().append(String()).append_static(LITERAL)},
             {"static text and an empty String", string_builder().append_static(LITERAL).append(String())},
             {"a null pointer and static text",
              string_builder().append(static_cast<char16_t const*>(nullptr)).append_static(LITERAL)},
             {"a null pointer with a length and static text",
              string_builder().append(static_cast<char16_t const*>(nullptr), 3).append_static(LITERAL)},
         }) {
        String const built = builder.build();
        EXPECT_EQ(built, "abc") << what;
        EXPECT_NE(built.data(), +LITERAL) << what;
        EXPECT_FALSE(built.isView()) << what;
    }
    String const joined = string_builder().append(ab).append(String()).build();
    EXPECT_EQ(joined, "ab");
    // The content equals `ab`, but the empty second part forces a new object, and that one is
    // UTF-16.
    EXPECT_FALSE(same_object(joined, ab));
    EXPECT_FALSE(internal::object_as<internal::object_value_string>(joined).is_utf8());
}

TEST(StringBuilder, CopiesAreIndependentAndMovingExchanges)
{
    string_builder first("a", "b");
    string_builder second = first;
    second.append(u'c');
    // Move assignment swaps the two builders, so `second` ends up with the former content of
    // `first`, "ab", instead of being empty.
    first = std::move(second);
    EXPECT_EQ(first.build(), "abc");
    EXPECT_EQ(second.build(), "ab");

    string_builder const third = std::move(first);
    // Move construction does leave its source empty, and the source can go on being used as a new
    // builder.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(first.append(u'x').build(), "x");
    EXPECT_EQ(third.build(), "abc");
}

TEST(ByteArrayBuilder, JoinsEveryKindOfPartInOrder)
{
    byte_array_builder builder;
    EXPECT_TRUE(same_object(builder.build(), ByteArray()));
    // Zero bytes count as data. The literal with a suffix and the calls with a length keep them,
    // while "\6" without a length ends at its terminator.
    builder.append('\1').append("\2\0"_bytea).append_static("\4", 1).append("\5\0", 2).append("\6");
    EXPECT_EQ(builder.build(), "\1\2\0\4\5\0\6"_bytea);
    // The copy gets the eighth byte; the length of 7 checked below shows that the original did
    // not.
    EXPECT_EQ(byte_array_builder(builder).append('\7').build(), "\1\2\0\4\5\0\6\7"_bytea);
    EXPECT_EQ(builder.length(), 7u);
}
