/*
 * Compares the text that values turn into, both quoted, as display() gives it, and plain, as it is
 * joined for printing. Quoted text puts strings in quotes and names the type of a list, map or
 * set; plain text leaves both out. Beyond the wording, the tests ask that a single string passes
 * through as the same object, that fixed words are views of one literal, and that broken UTF-16 or
 * a container inside itself does not spoil the output.
 */
#include "zelk/modules/display.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Undefined.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/string_builder.h"

using namespace zelk;
using namespace zelk::internal;

namespace {

// The false asks append_display_text for the form without quotes, the same one that joined values
// use.
std::string plain(Any const& value)
{
    string_builder text;
    append_display_text(text, value, false);
    return text.build().toStdString();
}

// Has no text form of its own, so a box of it can be shown only by type name and address.
struct Opaque {
    int64_t content = 0;
};

} // namespace

TEST(Display, ShowsEveryKindQuotedAndPlain)
{
    HashMap<String, Integer> map;
    map.set("a", 1);
    HashSet<Integer> set;
    set.insert(2);
    struct Case {
        Any value;
        char const* quoted;
        char const* plain;
    };
    // The explicit length 3 keeps the zero byte within the byte array. Among the floats, 0.5 loses
    // its leading zero but -0.5 keeps it, and a third stops after six digits. Quoting reaches into
    // containers, so 'x' within the list is quoted as well. Boxes, decimals and errors read the
    // same in both forms.
    for (auto const& [value, quoted, unquoted] : {
             Case{"abc", "'abc'", "abc"},
             {ByteArray(std::string_view("A\0\xFF", 3)), "b'A\\x00\\xFF'", "A\\x00\\xFF"},
             {List<Any>{1, "x"}, "<List<Any> [1,'x']>", "[1,x]"},
             {map, "<HashMap<String, Integer> {'a':1}>", "{a:1}"},
             {set, "<HashSet<Integer> {2}>", "{2}"},
             {make_tuple_of({1, 2}), "(1,2)", "(1,2)"},
             {true, "true", "true"},
             {Any(), "none", "none"},
             {Undefined(), "undefined", "undefined"},
             {-7, "-7", "-7"},
             {0.5, ".5", ".5"},
             {-0.5, "-0.5", "-0.5"},
             {1.0 / 3, ".333333", ".333333"},
             {1e20, "100000000000000000000", "100000000000000000000"},
             {Boxed<double>(2.0), "<double 2>", "<double 2>"},
             {Importance(Importance::DEFAULT), "DEFAULT", "DEFAULT"},
             {Error("broken"), "<Error broken>", "<Error broken>"},
             {Boxed<int>(7), "<int 7>", "<int 7>"},
             {Decimal::fromString("12.50").unwrap(), "<Decimal 12.5>", "<Decimal 12.5>"},
             {class_builder("P").define().unwrap()(), "<P>", "<P>"},
         }) {
        EXPECT_EQ(display(value).toStdString(), quoted);
        EXPECT_EQ(plain(value), unquoted) << quoted;
    }
}

TEST(Display, ShowsTheMessageOfAnInstanceThatIsItselfAnErrorAndNotThatOfItsPrototype)
{
    Class_Generic const failure = class_builder("Failure").extends<Error>().define().unwrap();
    Any const own = failure(String("own"));
    // This instance only has an error as its prototype. Its text must not pass off the prototype's
    // message as its own.
    Any const heir = test::instance_over(Error("hidden"));
    EXPECT_EQ(display(own).toStdString(), "<Failure own>");
    EXPECT_EQ(display(heir).find("hidden"), std::string::npos) << display(heir).toStdString();
}

TEST(Display, ShowsABoxWithoutATextFormByTheAddressOfItsValueInTheBox)
{
    // A box of a pointer shows where the box keeps it, not what it points to.
    static int64_t pointee = 5;
    Opaque const opaque{7};
    for (Boxed_Generic const& box : {Boxed_Generic(Boxed<Opaque>(opaque)), Boxed_Generic(Boxed<int64_t*>(&pointee)),
                                     Boxed_Generic(Boxed<Opaque const*>(&opaque))}) {
        // Taken from the box itself, so the expected address also fits the pointer boxes, whose
        // content is the stored pointer and not the Opaque or the integer behind it.
        auto const address = reinterpret_cast<intptr_t>(box.toRawPointerUnsafe());
        std::string const shown = std::string("<") + object_as<object_value_boxed_base>(box).native_type_name() + " " +
                                  String::fromInteger(address, 16).toStdString() + ">";
        EXPECT_EQ(display(box).toStdString(), shown);
        EXPECT_EQ(plain(box), shown);
    }
}

TEST(Display, JoinsValuesWithoutASeparator)
{
    Any const values[] = {"a", "b", 3};
    EXPECT_EQ(display_values(values), "ab3");
    // Capturing has to start before the print. The expected text ends in a line feed that the
    // print adds after the joined values.
    testing::internal::CaptureStderr();
    print_error_impl({"a", 1});
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a1\n");
}

TEST(Display, ShowsOneTextAsThatVeryTextWithoutACopy)
{
    String const wide = String::fromUtf16(u"w\u00e9de");
    // Static storage keeps the units valid for as long as a string may refer to them. The length 6
    // used below leaves out the literal's terminating zero.
    static char16_t const units[] = u"static";
    for (String const& text : {String("plain"), String("caf\u00e9"), wide, String("a longer text").sliced(2, 8),
                               wide.sliced(1), String::fromRawDataUnsafe(units, 6), String()}) {
        Any const values[] = {text};
        // The samples cover ASCII, accented and UTF-16 text, slices, raw data and the empty
        // string. Equal content is not enough, since a copy would also be equal; the result must
        // be the object that went in.
        EXPECT_TRUE(test::same_object(display_values(values), text)) << text.toStdString();
        string_builder plainText;
        append_display_text(plainText, text, false);
        EXPECT_TRUE(test::same_object(plainText.build(), text)) << text.toStdString();
    }
}

TEST(Display, ShowsAValueOfOneLiteralWordAsAViewOfThatLiteral)
{
    for (Any const& value : {Any(), Any(true), Any(false), Any(Undefined())}) {
        String const shown = display(value);
        EXPECT_TRUE(shown.isView()) << shown.toStdString();
        // Equal data pointers from two calls show that both views rest on the same characters,
        // with no buffer built per call.
        EXPECT_EQ(display(value).data(), shown.data()) << shown.toStdString();
    }
}

TEST(Display, PrintsASurrogateWithoutItsPartnerAsTheReplacementCharacterAndKeepsTheRestOfTheLine)
{
    testing::internal::CaptureStderr();
    // In the second string D800 and DE00 stand alone and become one replacement character each.
    // The first D83D is followed by another D83D, so it is replaced too, while the second pairs
    // with DE00 to form U+1F600. A high surrogate at the very end of a string has no partner
    // either.
    print_error_impl({"a ", String::fromUtf16(u"\xD800 b \xDE00\xD83D\xD83D\xDE00"), 1, String::fromUtf16(u"\xDBFF")});
    // The literal is split before "1" because a hex escape would otherwise take that digit as its
    // own.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "a \xEF\xBF\xBD b \xEF\xBF\xBD\xEF\xBF\xBD\xF0\x9F\x98\x80"
                                                      "1\xEF\xBF\xBD\n");
}

TEST(Display, WritesAContainerMetAgainInsideItselfAsDots)
{
    List<Any> const list{1};
    // From here the list is its own second item, so displaying it has to remember which containers
    // are still open; the inner occurrence is written as dots, in the quoted form without a second
    // type name.
    list.append(list);
    EXPECT_EQ(plain(list), "[1,...]");
    EXPECT_EQ(display(list).toStdString(), "<List<Any> [1,...]>");
    ASSERT_TRUE(list.clear().has_value()); // the list holds itself until it is emptied
}
