/*
 * Checks how a String holds its text: as UTF-8 or UTF-16, in an object of its own or as a view
 * into memory held elsewhere. Texts are built by each route, then compared by content, by object
 * identity and by the address of their units, so an extra copy or a lost share fails even when the
 * characters are right. The constructors come in two kinds, the try functions that answer an error
 * and the others that answer a string regardless. Further tests cover who keeps the memory alive
 * and when a zero follows the last unit.
 */
#include "tests/zelk/values/text_forms.h"
#include "zelk/objects/object_value_string.h"

using namespace zelk;
using namespace zelk::literals;
using namespace zelk::test;
using namespace std::literals;

TEST(String, AllEncodingsOfOneTextAreEqualAndHashAlike)
{
    String const utf8 = "a\u00e9\U0001F600";
    for (String const& other :
         {String(u"a\u00e9\U0001F600"), String(U"a\u00e9\U0001F600"), String(L"a\u00e9\U0001F600")})
        EXPECT_EQ(utf8, other);

    for (String const& text : {utf8, String("abc"), String()}) {
        for_each_form(text, [&](String const& form) {
            EXPECT_EQ(form, text);
            EXPECT_EQ(form.length(), text.length());
            EXPECT_EQ(std::hash<String>()(form), std::hash<String>()(text));
            EXPECT_STREQ(form.c_str(), text.c_str());
            EXPECT_EQ(form.toStdU32String(), text.toStdU32String());
        });
    }
    // a and é are one unit each and the emoji is two, hence 4; in UTF-8 they take 1 + 2 + 4 = 7
    // bytes.
    EXPECT_EQ(utf8.length(), 4);
    EXPECT_EQ(utf8.lengthUtf8(), 7);
    EXPECT_EQ(std::hash<String>()(String()), 2166136261u);
}

TEST(String, OrdersByCodePointInEveryForm)
{
    // The last pair tells code points from units: U+10000 begins with the surrogate 0xD800 in
    // UTF-16, so comparing raw units would put it before 0xFFFF.
    for (auto [less, greater] :
         {std::pair{"", "a"}, {"a", "ab"}, {"ab", "b"}, {"z", "\u00e9"}, {"\uFFFF", "\U00010000"}}) {
        for_each_form(less, [&](String const& a) {
            for_each_form(greater, [&](String const& b) { EXPECT_TRUE(a < b && b > a && a != b); });
        });
    }
}

TEST(String, MalformedTextIsKeptAndEqualsOnlyItself)
{
    // 0xC3 opens a sequence of two bytes and 0x28 cannot continue it. Such a text has length 0 and
    // still is not empty, so isEmpty and length() == 0 are not interchangeable.
    String const bytes = "\xC3\x28";
    EXPECT_FALSE(bytes.isEmpty());
    EXPECT_EQ(bytes.length(), 0);
    EXPECT_EQ(bytes, String("\xC3\x28"));
    EXPECT_NE(bytes, String());

    String const surrogate(1, 0xD800);
    EXPECT_STREQ(surrogate.c_str(), "");
    EXPECT_TRUE(surrogate.toUtf8().isEmpty() && surrogate.toUtf32().isEmpty());
    EXPECT_NE(""_string, surrogate);
    EXPECT_NE(bytes, surrogate);
    // Neither malformed text converts to the other encoding. Were the empty result of that
    // conversion taken as the prefix or suffix, both calls would answer true.
    EXPECT_FALSE(String("abc").startsWith(surrogate) || String(u"abc").endsWith(bytes));
    EXPECT_EQ(String(surrogate.toStdWString()), surrogate);
}

TEST(String, ValidatingConstructorsRefuseMalformedText)
{
    // In turn: an overlong form, an encoded surrogate, a code point above U+10FFFF, a sequence cut
    // short and a continuation byte with no lead.
    for (char const* bytes : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "a\xE2\x82", "\x80"}) {
        EXPECT_EQ(error_message(String::tryFromUtf8(bytes)), "Invalid UTF-8 data.");
        EXPECT_EQ(error_message(String::tryFromUtf8(ByteArray(bytes))), "Invalid UTF-8 data.");
    }
    // Refused are a lone surrogate, a pair in the wrong order, an odd number of bytes and a code
    // point above U+10FFFF. Wide text reports the UTF-16 message too.
    for (Any const& result :
         std::initializer_list<Any>{String::tryFromUtf16(u"a\xD800"), String::tryFromUtf16(u"\xDC00\xD800"),
                                    String::tryFromUtf16("a\0b"_bytea), String::tryFromWideString(L"\xD800"),
                                    String::tryFromWideString(L"\x110000")})
        EXPECT_EQ(error_message(result), "Invalid UTF-16 data.");
    for (Any const& result :
         std::initializer_list<Any>{String::tryFromUtf32(U"\xD800"), String::tryFromUtf32(U"\x110000"),
                                    String::tryFromUtf32("a\0\0\0b\0"_bytea)})
        EXPECT_EQ(error_message(result), "Invalid UTF-32 data.");

    // Without the try prefix the same fault gives an empty string, and the valid a before it is
    // lost as well.
    EXPECT_EQ(String::fromUtf32(U"a\xD800"), "");
    EXPECT_EQ(String::tryFromUtf8("a\0b"s).unwrap().length(), 3);
    EXPECT_EQ(String::tryFromUtf16(nullptr, 3).unwrap(), "");
    // Wide units that form a surrogate pair are joined into one code point instead of being
    // refused.
    EXPECT_EQ(String::tryFromWideString(L"\xD83D\xDE00").unwrap(), "\U0001F600");
}

TEST(String, CodePointsThatUtf16CannotHoldGiveANewEmptyStringOfTheirOwn)
{
    std::u32string const surrogate = U"a\xD800";
    std::wstring const tooLarge = L"a\x110000";
    // The result equals the empty string but is an object of its own, so code that compares
    // identity with String() does not recognise it. The second member names the route in a failure
    // message.
    for (auto const& [made, form] : std::initializer_list<std::pair<String, char const*>>{
             {String::fromUtf32(U"\xD800"), "UTF-32 text"},
             {String::fromUtf32(surrogate.data(), 2), "UTF-32 units"},
             {String::fromUtf32(surrogate), "UTF-32 string"},
             {String::fromUtf32("\0\xD8\0\0"_bytea), "UTF-32 bytes"},
             {String(U"\x110000"), "UTF-32 constructor"},
             {String::fromWideString(L"\x110000"), "wide text"},
             {String::fromWideString(tooLarge.data(), 2), "wide units"},
             {String::fromStdWString(tooLarge), "wide string"},
             {String(tooLarge), "wide constructor"},
         }) {
        EXPECT_TRUE(made.isEmpty()) << form;
        EXPECT_FALSE(same_object(made, String())) << form;
        EXPECT_FALSE(made.isView()) << form << ": an owning UTF-16 object";
    }

    String const emoji = u"a\U0001F600";
    EXPECT_EQ(String::fromUtf32(U"a\U0001F600"), emoji);
    // The 2 counts wide units, which are whole code points where wchar_t has 32 bits; the string
    // made from them has three UTF-16 units.
    EXPECT_EQ(String::fromWideString(L"a\U0001F600", 2), emoji);
    EXPECT_EQ(String::fromStdWString(L"a\U0001F600"), emoji);
}

TEST(String, EmptyInputIsTheSharedEmptyStringUnlessAStandardStringAsksForItsOwn)
{
    for (String const& shared :
         {String(""), String(u"", 0), String::fromUtf8(std::string()), String::fromUtf8(ByteArray()),
          String::fromUtf16(ByteArray()), String::fromUtf32(U""), String::fromUtf32(nullptr),
          String::fromUtf32(ByteArray()), String::fromWideString(L""), String::fromStdWString(std::wstring()),
          String::tryFromUtf16(std::u16string()).unwrap(), String::tryFromUtf32(std::u32string()).unwrap(),
          ""_string.deepClone().unwrap(), String().toLower(), String().toUpper()})
        EXPECT_TRUE(same_object(shared, String()));
    // Which empty string comes back depends on the exact function, not on the argument type:
    // fromUtf8 shares for an empty std::string while tryFromUtf8 does not, and for std::u16string
    // it is tryFromUtf16 that shares and fromUtf16 that does not.
    for (String const& own :
         {String(std::string()), String(std::string_view()), String(std::u16string()), String(std::u16string_view()),
          String::fromUtf16(std::u16string()), String::tryFromUtf8(std::string()).unwrap()}) {
        EXPECT_TRUE(own.isEmpty());
        EXPECT_FALSE(same_object(own, String()));
        EXPECT_EQ(own, String());
        EXPECT_EQ(std::hash<String>()(own), 2166136261u);
    }
    EXPECT_TRUE(String(std::string()).isView()) << "a UTF-8 object";
    EXPECT_FALSE(String(std::u16string_view()).isView()) << "an owning UTF-16 object";
}

TEST(String, TravelsThroughByteArraysInEveryEncoding)
{
    String const text = "a\u00e9\U0001F600";
    // The low byte comes first: the emoji is D83D DE00 in UTF-16, stored as 3D D8 00 DE, and
    // 0001F600 in UTF-32, stored as 00 F6 01 00.
    EXPECT_EQ(text.toUtf16(), "a\0\xE9\0\x3D\xD8\0\xDE"_bytea);
    EXPECT_EQ(text.toUtf32(), "a\0\0\0\xE9\0\0\0\0\xF6\x01\0"_bytea);
    // A padded and sliced array is not aligned.
    auto const unaligned = [](ByteArray const& bytes) { return bytes.paddedLeft(bytes.length() + 1).sliced(1); };
    EXPECT_EQ(String::tryFromUtf8(text.toUtf8()).unwrap(), text);
    EXPECT_EQ(String::tryFromUtf16(unaligned(text.toUtf16())).unwrap(), text);
    EXPECT_EQ(String::tryFromUtf32(unaligned(text.toUtf32())).unwrap(), text);

    EXPECT_EQ(String::fromUtf8("abc\0"_bytea), "abc");
    // Reading stops at the first zero unit, so neither the c nor the odd byte count matters here,
    // whereas tryFromUtf16 refuses an odd count.
    EXPECT_EQ(String::fromUtf16("a\0b\0\0\0c"_bytea), "ab");
    EXPECT_EQ(String::fromUtf32("a\0\0\0\0\0\0\0"_bytea), "a");
}

TEST(String, TheUtf8ArraySharesTheTextAndOutlivesIt)
{
    for (bool const utf8 : {true, false}) {
        ByteArray bytes;
        {
            String const text = utf8 ? String("caf\u00e9") : String(u"caf\u00e9");
            // This first array is dropped at once; the calls after it must still agree on one
            // object.
            text.toUtf8();
            bytes = text.toUtf8();
            EXPECT_TRUE(same_object(bytes, text.toUtf8()));
            EXPECT_EQ(bytes.asChars(), text.dataUtf8());
        }
        // The text is gone by now, so the array itself has to keep the bytes alive.
        EXPECT_STREQ(bytes.asChars(), "caf\u00e9");
    }
}

TEST(String, ViewsCopyNothingButGiveATerminatedCString)
{
    char const* const letters = "abcdef";
    String const view = String::fromRawDataUnsafe(letters, 3);
    EXPECT_EQ(view.dataUtf8(), letters);
    // The byte after the view is d, so the terminated text must lie elsewhere, and the view still
    // reports itself as not terminated.
    EXPECT_STREQ(view.c_str(), "abc");
    EXPECT_FALSE(view.isNullTerminated());
    EXPECT_STREQ(String(" a ").rtrimmed().ltrimmed().c_str(), "a");
    // A part that ends where a view ends is followed by the caller's bytes, not by a zero.
    EXPECT_STREQ(String::fromRawDataUnsafe("  abcd", 4).ltrimmed().c_str(), "ab");

    String const owner = u"abc";
    EXPECT_FALSE(owner.isView());
    EXPECT_TRUE(u"abc"_string.isView() && String("abc").isView());
    // A literal's text is read where it lies, not copied.
    static constexpr char16_t units[] = u"abc";
    static constexpr char bytes[] = "abc";
    // The operator is called by name on a static array because its address is then known; two
    // equal literals need not share one.
    EXPECT_EQ(operator""_string(units, 3).data(), units);
    EXPECT_EQ(operator""_string(bytes, 3).dataUtf8(), bytes);
    EXPECT_TRUE(owner.sliced(1).isNullTerminated());
    EXPECT_FALSE(owner.sliced(0, 2).isNullTerminated());
    EXPECT_TRUE(same_object(owner.deepClone(), owner));
    EXPECT_FALSE(view.deepClone().unwrap().isView());
}

TEST(String, APartOfATextStoredAsUtf8IsASliceOfItsUtf16Units)
{
    for (char const* stored : {"a-b c", "\u00e9-b c"}) {
        String const text = stored;
        // The cases below mean something only for a text that starts out as UTF-8.
        ASSERT_TRUE(internal::object_as<internal::object_value_string>(text).is_utf8()) << stored;
        struct Case {
            String part;
            char16_t const* expected;
            bool terminated;
        };
        // A null expected stands for the whole text. Even a part that covers all five units is a
        // UTF-16 slice and not the UTF-8 object itself.
        for (auto const& [part, expected, terminated] : {Case{text.sliced(1, 3), u"-b", false},
                                                         {text.sliced(2), u"b c", true},
                                                         {text.sliced(0), nullptr, true},
                                                         {text.substr(0, 5), nullptr, true}}) {
            auto const& object = internal::object_as<internal::object_value_string>(part);
            EXPECT_FALSE(object.is_utf8()) << stored;
            EXPECT_EQ(part.isNullTerminated(), terminated) << stored;
            if (expected)
                EXPECT_EQ(part, String(expected)) << stored;
            else
                EXPECT_EQ(part, text) << stored;
        }
        // The UTF-16 form is made once, and every part points into it.
        EXPECT_EQ(text.sliced(1).data(), text.sliced(0).data() + 1) << stored;
    }
}

TEST(String, APartThatEndsWhereItsTextEndsIsTerminatedExactlyWhenTheTextIs)
{
    for (String const& text : {String("abcd"), String("\u00e9bcd")}) {
        for_each_form(text, [&](String const& form) {
            for (String const& tail : {form.sliced(1), form.sliced(-form.length()), form.substr(2, 10)})
                EXPECT_EQ(tail.isNullTerminated(), form.isNullTerminated());
            EXPECT_FALSE(form.sliced(0, 2).isNullTerminated());
        });
    }
}

TEST(String, PartsPointIntoTheSourceAndFormNoChain)
{
    String const wide = u" a,b ";
    String const ascii = " a,b ";
    // trimmed starts at unit 1, and two further on is unit 3, the b, counted in the untrimmed
    // source.
    EXPECT_EQ(wide.trimmed().sliced(2).data(), wide.data() + 3);
    // Trimming keeps the storage of the text; a part is cut from its UTF-16 units, made once.
    String const trimmedAscii = ascii.trimmed();
    EXPECT_EQ(trimmedAscii.dataUtf8(), ascii.dataUtf8() + 1);
    EXPECT_EQ(trimmedAscii.sliced(2).data(), trimmedAscii.data() + 2);
    EXPECT_EQ(wide.split(u',').at(1).unwrap().data(), wide.data() + 3);

    String rest(10'000, u'x');
    String const whole = rest;
    while (rest.length() > 1)
        rest = rest.sliced(1);
    // Two references remain after 9,999 cuts, that of whole and one that keeps the units alive for
    // rest, so the discarded parts hold none.
    EXPECT_EQ(internal::object_of(whole)->strong_count(), 2u);
}

TEST(String, ASizeThatCannotExistIsBadAlloc)
{
    EXPECT_THROW(String(UINT64_MAX, u'a'), std::bad_alloc);
    EXPECT_THROW(String("ab").repeated(1LL << 62), std::bad_alloc);
    // 4 * 2^62 is 2^64, which wraps to 0 in 64 bits, so an unchecked product would pass for an
    // empty result; with two units it is 2^63, just past INT64_MAX.
    EXPECT_THROW(String("abcd").repeated(1LL << 62), std::bad_alloc);
    EXPECT_THROW(String("a").paddedLeft(INT64_MAX), std::bad_alloc);
}
