/*
 * Exercises the String class as scripts reach it: by calling the class, by looking up methods and
 * properties by name, and by extending it. Tables pair the result of a call with the text that
 * `shown` makes of it, so texts, errors and other values can stand in one list. Later tests define
 * classes on top of String and check that whatever reads a text goes through their `toString`. The
 * last ones cover values that lead to a text indirectly, texts with added members, and which
 * members have docs.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/display.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/NonEmpty.h"

#include <limits>

using namespace zelk;
using namespace zelk::test;

namespace {

// Gives the internal class object behind the public handle, which is where methods and docs can be
// looked up without an instance.
internal::object_value_class const& string_class()
{
    return internal::object_as<internal::object_value_class>(String::getClass());
}

/// What a script sees of `value`: a text as it is, an Error as its message, anything else as `display` writes it.
std::string shown(Any const& value)
{
    // Errors are sorted out first, so that an expected failure can stand in a table beside
    // ordinary results.
    if (is<Error>(value))
        return "error: " + error_message(value);
    // A cast alone is not enough: it also succeeds for a list whose prototype is a text. The check
    // of the kind leaves such a value to `display`.
    if (auto const text = String::cast(value); text && internal::is_kind(value, internal::ObjectType::STRING))
        return text.unwrap().toStdString();
    return display(value).toStdString();
}

// Calls a method that needs no instance: the argument is the first thing it gets. The name must be
// one that the class has, since the result of the lookup is dereferenced at once.
Any call_static(char const* name, Any const& argument)
{
    return internal::call_with(string_class().find_method(meta_method_untyped(name))->value, argument);
}

} // namespace

TEST(StringClass, CallingTheClassMakesTextFromEverySource)
{
    auto const& make = String::getClass();
    // Six bytes, the characters of the digits and not the three bytes they spell. Without a base
    // they are read as text; with base 16 each pair becomes one byte, so 61 62 63 gives "abc".
    ByteArray const hexDigits = String("616263").toUtf8();
    struct Case {
        Any made;
        char const* expected;
    };
    // The second argument is a base. 123 in base 16 is 7 * 16 + 11, hence "7b", and a negative
    // number is written as a sign and its magnitude, so -255 in base 2 is a minus and eight ones.
    // Bases 1 and 37 lie just outside the accepted range and give an Error.
    for (auto const& [made, expected] : {
             Case{make(), ""},
             {make(None()), ""},
             {make(123), "123"},
             {make(123, 16), "7b"},
             {make(-255, 2), "-11111111"},
             {make(123, 1), "error: Invalid argument: 1"},
             {make(123, 37), "error: Invalid argument: 37"},
             {make(hexDigits), "616263"},
             {make(hexDigits, 16), "abc"},
             {make(List<Integer>{}), "error: Invalid argument: <List<Integer> []>"},
         })
        EXPECT_EQ(shown(made), expected);

    String const text("abc");
    // A text given to the class comes back as the same object, without a copy.
    EXPECT_TRUE(same_object(make(text), text));
    // The letter z is no hexadecimal digit, so the pair cannot become a byte.
    EXPECT_TRUE(is<Error>(make(String("zz").toUtf8(), 16)));
}

// Arguments are left out wherever a member has a default: `split` then cuts at commas,
// `paddedLeft` fills with spaces, and `sliced` and `section` run to the end of the text.
// Characters are passed as UInt16 or as plain integers.
TEST(StringClass, EveryMemberIsCallableByNameWithItsDefaults)
{
    String const test("test");
    struct Case {
        Any result;
        char const* expected;
    };
    // None is a neutral argument for the operators: adding it leaves the text as it is, and
    // multiplying by it gives an empty text. A list is refused with an Error by both. Conversion
    // to Boolean asks whether the text is empty, not what it says, so "0" is true.
    for (auto const& [result, expected] : {
             // `at` answers with the number of the character: index 1 is 'e', 101, and -1 counts
             // from the end to 't', 116. The second argument of `sliced` is an end index, so 1 to
             // 3 gives "es". `indexOf` keeps the low 16 bits of an integer: 65601 is 65536 + 65
             // and finds 'A'. `lastIndexOf` searches backwards from its index, so starting at 2 it
             // passes over the last 't' and finds the first.
             Case{call_method(test, "at", 1), "101"},
             {call_method(test, "at", -1), "116"},
             {call_method(test, "at", 5), "error: [String:at] Index out of range: 5."},
             {call_method(test, "atOr", 4, UInt16(u'_')), "95"},
             {call_method(test, "contains", UInt16(u'e')), "true"},
             {call_method(test, "contains", "st"), "true"},
             {call_method(test, "count", UInt16(u't')), "2"},
             {call_method(test, "count", "es"), "1"},
             {call_method(test, "indexOf", 115), "2"},
             {call_method(String("A"), "indexOf", 65601), "0"},
             {call_method(test, "lastIndexOf", UInt16(u't')), "3"},
             {call_method(test, "lastIndexOf", "t", 2), "0"},
             {call_method(test, "sliced", 1), "est"},
             {call_method(test, "sliced", 1, 3), "es"},
             {call_method(String("{} of {}"), "arg", 1, 2), "1 of 2"},
             {call_method(String("{}"), "arg"), ""},
             {call_method(test, "capitalized"), "Test"},
             {call_method(String("A2"), "compareNatural", "A11"), "-1"},
             {call_method(test, "endsWith", "st"), "true"},
             {call_method(test, "endsWith", UInt16(u's')), "false"},
             {call_method(test, "find", "s"), "2"},
             {call_method(test, "find", UInt16(u't'), 1), "3"},
             {call_method(String(","), "join", List<String>{"a", "b"}), "a,b"},
             {call_method(String(","), "join", List<Any>{"a", 65}), "a,A"},
             {call_method(String(" \ttest "), "ltrimmed"), "test "},
             {call_method(String("hello"), "matchesWildcard", "h*lo"), "true"},
             {call_method(String("AB"), "paddedLeft", 4), "  AB"},
             {call_method(String("AB"), "paddedRight", 4, UInt16(u'_')), "AB__"},
             {call_method(String("ab"), "repeated", 2), "abab"},
             {call_method(test, "replaced", UInt16(u'e'), "_E_"), "t_E_st"},
             {call_method(test, "replaced", "st", UInt16(u'!')), "te!"},
             {call_method(test, "reversed"), "tset"},
             {call_method(String(" test \n"), "rtrimmed"), " test"},
             {call_method(String("a/b/c"), "section", UInt16(u'/'), 1), "b/c"},
             {call_method(String("a,,b"), "split"), "<List<String> ['a','','b']>"},
             {call_method(String("a;;b"), "splitSkipEmpty", UInt16(u';')), "<List<NonEmpty<String>> ['a','b']>"},
             {call_method(test, "startsWith", "tes"), "true"},
             {call_method(String("TeSt"), "toLower"), "test"},
             {call_method(test, "toUpper"), "TEST"},
             {call_method(test, "toString"), "test"},
             {call_method(String(" test "), "trimmed"), "test"},
             {call_method(test, "clone"), "test"},
             {call_method(test, "deepClone"), "test"},
             {call_method(String("it's"), "__display__"), "'it's'"},
             {call_method(String("ab"), "__add__", "cd"), "abcd"},
             {call_method(String("ab"), "__add__", None()), "ab"},
             {call_method(String("ab"), "__add__", List<Integer>{}),
              "error: Unsupported argument: <List<Integer> []>."},
             {call_method(String("ab"), "__mul__", 3), "ababab"},
             {call_method(String("ab"), "__mul__", None()), ""},
             {call_method(String("ab"), "__mul__", List<Integer>{}),
              "error: Unsupported argument: <List<Integer> []>."},
             {call_method(String("42"), "__tryConvertTo__", Integer::getClass()), "42"},
             {call_method(String(""), "__tryConvertTo__", Boolean::getClass()), "false"},
             {call_method(String("0"), "__tryConvertTo__", Boolean::getClass()), "true"},
             {call_method(String("(a: Integer) -> String"), "__tryConvertTo__", Signature::getClass()),
              "<Signature ( a: Integer ) -> String>"},
             {call_method(String("[1, 2]"), "__tryConvertTo__", find_class("zelk.JsonArray").unwrap()),
              "<JsonArray [\n\t1,\n\t2\n]>"},
             {call_method(String("{\"a\": 1}"), "__tryConvertTo__", find_class("zelk.JsonObject").unwrap()),
              "<JsonObject {\n\t\"a\": 1\n}>"},
             {call_method(String("[1"), "__tryConvertTo__", find_class("zelk.JsonArray").unwrap()),
              "error: Unexpected end of data."},
             {call_method(String::fromUtf16(u"a\xDC00"), "__tryConvertTo__", ByteArray::getClass()),
              "error: [ByteArray] The text holds a surrogate without its partner, which has no UTF-8 form."},
             {call_static("fromUtf8", String("abc").toUtf8()), "abc"},
             {call_static("fromUtf16", String("abc").toUtf16()), "abc"},
             {call_static("tryFromUtf32", String("abc").toUtf32()), "abc"},
             {call_static("tryFromUtf8", ByteArray::fromHex(String("ff").toUtf8()).unwrap()),
              "error: Invalid UTF-8 data."},
         })
        EXPECT_EQ(shown(result), expected);

    // Cloning a text hands out the same object again.
    EXPECT_TRUE(same_object(call_method(test, "clone"), test));
    EXPECT_EQ(test.propertyValue("__length__"), 4);
    // A text made from a literal refers to the characters of the literal, while one made from a
    // temporary std::u16string has to own a copy, as the temporary is gone after the statement.
    EXPECT_EQ(test.propertyValue("isView"), true);
    EXPECT_EQ(String(std::u16string(u"copied")).propertyValue("isView"), false);
    // A conversion that String does not know answers with one shared object, so it can be told
    // from a failed conversion by identity. The text "__init__" gets no special treatment.
    EXPECT_TRUE(
        same_object(call_method(String("__init__"), "__tryConvertTo__", None::getClass()), UnsupportedConversion()));
}

TEST(StringClass, SizesThatCannotExistGiveAnError)
{
    // Two characters repeated 2^62 times make 2^63, one more than an int64_t can hold, so the size
    // has to be checked before it is multiplied. The padding below asks for the largest int64_t as
    // its width.
    int64_t const huge = int64_t{1} << 62;
    EXPECT_TRUE(is<Error>(call_method(String("ab"), "repeated", huge)));
    EXPECT_TRUE(is<Error>(call_method(String("a"), "paddedLeft", std::numeric_limits<int64_t>::max())));
    EXPECT_TRUE(is<Error>(call_method(String("ab"), "__mul__", huge)));
}

TEST(StringClass, ComparesByCodePointAndOthersByIdentity)
{
    // Goes through the method by name, as a script would; the unwrap takes for granted that
    // comparing does not fail.
    auto const order = [](Any const& a, Any const& b) { return call_method(a, "__compare__", b).unwrap(); };
    // A text that is the beginning of another comes before it.
    EXPECT_EQ(order(String("a"), String("ab")), Ordering(Ordering::LESS));
    EXPECT_EQ(order(String("b"), String("ab")), Ordering(Ordering::GREATER));
    // One text comes from a narrow literal and the other from a char16_t literal; the encoding
    // must not make a difference.
    EXPECT_EQ(order(String(""), String(u"")), Ordering(Ordering::EQUAL));
    // U+FFFD against U+10000: the code point decides, in either encoding.
    EXPECT_EQ(order(String(u"\uFFFD"), String("\xF0\x90\x80\x80")), Ordering(Ordering::LESS));
    // U+10000 is the surrogate pair D800 DC00 in UTF-16, and D800 is less than FFFD. Comparing
    // unit by unit would therefore give GREATER, while the code points give LESS.
    EXPECT_EQ(order(String("\xEF\xBF\xBD"), String(u"\U00010000")), Ordering(Ordering::LESS));

    // Against what is not text, the order is that of the two objects' identities: stable for the same two objects.
    Any const text = String("a");
    // The list is kept in a variable, because an order by identity holds only as long as it is the
    // same object that is compared.
    Any const other = List<Integer>{};
    EXPECT_EQ(order(text, other), order(text, other));
    EXPECT_NE(order(text, other), Ordering(Ordering::EQUAL));

    // Sameness goes by content across encodings, and a value that is not text gives false instead
    // of an Error.
    EXPECT_EQ(call_method(String("same"), "__isSame__", String(u"same")), true);
    EXPECT_EQ(call_method(String("same"), "__isSame__", 5), false);
}

TEST(StringClass, MembersCarryTheirDocs)
{
    for (auto const& [name, doc] : {std::pair{"at", "Returns character's value by it's index."},
                                    {"split", "Splits string to list of sub strings using specified separator."},
                                    {"fromUtf8", "Creates a string from UTF-8 encoded data."},
                                    {"__init__", "Constructs string from an UTF-8 encoded data or a source object."}}) {
        auto const* found = string_class().find_method(meta_method_untyped(name));
        // The lookup gives null for an unknown name, so this has to stop the test before `found`
        // is read.
        ASSERT_NE(found, nullptr) << name;
        EXPECT_EQ(I_HasDoc::cast(found->value).unwrap().doc(), doc) << name;
    }
    EXPECT_EQ(string_class().members().doc,
              "The 'String' class represents character strings.\n\n**C++**\n"
              "Zelk uses UTF-16 to store strings, so it should be the preferred input data.");
}

TEST(StringClass, AClassThatExtendsStringMustSayWhatItsTextIs)
{
    // `define` does not throw for a rejected class: it returns the Error in place of the class,
    // which is why the results below are tested before they are unwrapped.
    auto const refused = class_builder("Mute").extends(String::getClass()).define();
    EXPECT_EQ(error_message(refused),
              "[Mute] Need to override 'toString' method to convert instance to a stored regular string.");
    // An abstract class is let through without a `toString`, as the duty passes on to the classes
    // that extend it.
    EXPECT_FALSE(is<Error>(class_builder("Vague")
                               .abstract()
                               .extends(String::getClass())
                               .methods_abstract(abstract_method("speak"))
                               .define()));

    // The instance has no stored text of its own, so whatever reads one from it must call this
    // `toString`.
    auto const shout = class_builder("Shout")
                           .extends(String::getClass())
                           .override_methods<String>(method("toString", [](Any const&) { return String("HEY"); }))
                           .define();
    ASSERT_FALSE(is<Error>(shout)) << error_message(shout);
    // The first call takes the class out of the result, the second one makes an instance.
    Any const instance = shout.unwrap()();
    ASSERT_TRUE(String::cast(instance).has_value());
    EXPECT_EQ(String::cast(instance).unwrap(), "HEY");
    EXPECT_EQ(shown(call_method(instance, "toLower")), "hey");
    // Joining and formatting take the instance where they take a text, without an explicit
    // conversion.
    EXPECT_EQ(String(", ").join({instance, "you"}), "HEY, you");
    EXPECT_EQ(String("{}!").arg(instance), "HEY!");
    EXPECT_TRUE(String::getType().matches(instance));
    // NonEmpty judges by the text from `toString`, "HEY", and passes the instance on unchanged.
    EXPECT_TRUE(same_object(NonEmpty<String>::cast(instance), instance));
    // The cast does not turn the instance into a stored string: the String handle holds the
    // instance itself. What is read through that handle further down thus depends on `toString`
    // each time.
    EXPECT_TRUE(same_object(String::cast(instance), instance));
    EXPECT_EQ(String("HEY"), String::cast(instance).unwrap());
    EXPECT_LT(String::cast(instance).unwrap(), String("HEZ"));
    // The members that the class inherits read the text that its toString gives.
    String const asText = String::cast(instance).unwrap();
    EXPECT_EQ(asText.length(), 3);
    // The two ways to copy differ here: `clone` returns the instance itself, while `deepClone`
    // gives an ordinary string object with the text it had.
    EXPECT_TRUE(same_object(asText.clone(), instance));
    EXPECT_EQ(asText.deepClone().unwrap(), "HEY");
    EXPECT_TRUE(internal::is_kind(asText.deepClone().unwrap(), internal::ObjectType::STRING));
    EXPECT_EQ(shown(call_method(instance, "deepClone")), "HEY");

    // What extends an accepted class says its text again, unless it is abstract.
    EXPECT_EQ(error_message(class_builder("Louder").extends(shout.unwrap()).define()),
              "[Louder] Need to override 'toString' method to convert instance to a stored regular string.");
    EXPECT_FALSE(is<Error>(class_builder("LouderYet")
                               .abstract()
                               .extends(shout.unwrap())
                               .methods_abstract(abstract_method("speak"))
                               .define()));
    // The class whose method is replaced is passed as a value here, because Shout exists only at
    // run time and cannot be a template argument like String.
    auto const loudest =
        class_builder("Loudest")
            .extends(shout.unwrap())
            .override_methods(shout.unwrap(), method("toString", [](Any const&) { return String("HEY!"); }))
            .define();
    ASSERT_FALSE(is<Error>(loudest)) << error_message(loudest);
    EXPECT_EQ(String::cast(loudest.unwrap()()).unwrap(), "HEY!");
}

TEST(StringClass, AClassThatDecidesItsMethodsFindsItsTextByName)
{
    // The pointer is captured and read whenever `toString` runs, long after this lambda has
    // returned, so it has to point to a literal.
    auto const text = [](char const* said) { return method("toString", [said](Any const&) { return String(said); }); };
    // Serves only as the class that the "Presenting" instance claims to be; its text must not show
    // up in any result.
    auto const other =
        class_builder("Other").extends(String::getClass()).override_methods<String>(text("other")).define().unwrap();
    // Has both an override and a hook for the same name. The hook wins, so the text is "hooked"
    // and not "own".
    auto const hooked = class_builder("Hooked")
                            .extends(String::getClass())
                            .override_methods<String>(text("own"))
                            .methods(method_hook("toString", "hooked"))
                            .define()
                            .unwrap();
    // `claimed` is copied into the getter, as the getter outlives the call that defines the class.
    auto const presenting = [&text](char const* name, Any const& claimed) {
        return class_builder(name)
            .extends(String::getClass())
            .override_methods<String>(text("own"))
            .properties(property("__class__").getter([claimed](Any const&) { return claimed; }))
            .define()
            .unwrap();
    };
    struct Case {
        Any type;
        char const* text;
    };
    for (auto const& [type, expected] : {
             Case{hooked, "hooked"},
             // A getter of "__class__" changes what the instance casts to, not where its methods are found.
             {presenting("Presenting", other), "own"},
         }) {
        // The row holds the class as an Any, so it has to be cast to something callable before it
        // can make an instance.
        Any const instance = I_Callable_Generic::cast(type).unwrap()();
        EXPECT_EQ(String::cast(instance).unwrap(), expected) << display(type);
        // Formatting must find the same text as the cast, so both routes are checked for each
        // class.
        EXPECT_EQ(String("{}!").arg(instance), std::string(expected) + "!") << display(type);
    }
}

TEST(StringClass, ThePredicateLooksThroughComputedValuesAndWeakReferencesWhileTheTypeGoesOnToAPrototype)
{
    // A list that is no text but has one as its prototype, which is what separates the three
    // questions asked below.
    List<Any> const heir{1};
    internal::object_of(heir)->set_prototype(String("abc"));
    String const text("abc");
    struct Case {
        Any value;
        bool matches;
        bool passesThePredicate;
        bool castsToText;
    };
    // A computed value and a weak reference to a text pass all three tests. The heir fails the
    // predicate, yet `matches` accepts it, since it goes on to the prototype of the value. For
    // `lazy(heir)` these two steps do not combine: `matches` refuses it, and only the cast gets
    // from the computed value to the list and on to its text.
    for (auto const& [value, matches, passesThePredicate, castsToText] : {
             Case{text, true, true, true},
             {lazy(text), true, true, true},
             {weak_ref(text), true, true, true},
             {heir, true, false, true},
             {lazy(heir), false, false, true},
             {1, false, false, false},
         }) {
        EXPECT_EQ(String::getType().matches(value), matches) << display(value);
        EXPECT_EQ(internal::is_true(internal::call_with(String::getType().predicate(), value)), passesThePredicate)
            << display(value);
        EXPECT_EQ(String::cast(value).has_value(), castsToText) << display(value);
    }
    internal::object_of(heir)->set_prototype({});
}

TEST(StringClass, ATextWithDynamicMembersStillKnowsItsLength)
{
    String const text("abc");
    // Removing a property that was never there is no error, and it must leave the length alone.
    ASSERT_TRUE(remove_property(text, "unknown").has_value());
    EXPECT_EQ(text.length(), 3);
    // The length is asked for by name as well, since that lookup is the one which added members
    // could disturb.
    EXPECT_EQ(Integer::cast(text.propertyValue("__length__")).unwrap().value(), 3);

    ASSERT_TRUE(insert_property_value(text, "colour", String("red")).has_value());
    EXPECT_EQ(text.length(), 3);
}

TEST(ValueClassDocs, GiveNoDocToTheirOperatorsAndConversions)
{
    // Adding a doc to one of the listed members makes this test fail. The lists differ:
    // `__tryConvertTo__` is named for ByteArray but not for String, so nothing is claimed about it
    // there.
    zelk::test::expect_undocumented(String::getClass(),
                                    {"__add__", "__compare__", "__display__", "__isSame__", "__mul__"});
    zelk::test::expect_undocumented(ByteArray::getClass(), {"__add__", "__isSame__", "__mul__", "__tryConvertTo__"});
}
