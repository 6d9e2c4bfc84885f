/*
 * Checks Signature values, read from text or put together from parts: counting, cloning,
 * comparing, printing under format flags and construction the way scripts do it. Defaults live in
 * a list of their own and are matched to the parameters from the end, a rule that both the
 * counting and the printing tests depend on. Tables pair an input with its expected outcome, and
 * the failing input is streamed into the message to tell the rows apart.
 */
#include "zelk/callables/Signature.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/BadArgument.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"

using namespace zelk;
using namespace zelk::test;

namespace {

using Format = Signature::Format;

// Unwraps at once, so it suits only texts that parse; a test of a refusal has to look at the
// result of fromString itself.
Signature read(char const* text)
{
    return Signature::fromString(text).unwrap();
}

} // namespace

TEST(Signature, CountsTheParametersThatACallMustGive)
{
    struct Case {
        char const* text;
        int64_t count;
        int64_t required;
        bool variadic;
    };
    // A parameter is not required if it is optional, has a default or is a pack. Of a, b? and c =
    // 1 only a remains, giving 1 of 3; of a and args... again only a, giving 1 of 2.
    for (auto [text, count, required, variadic] : {
             Case{"() -> Integer", 0, 0, false},
             {"(a: Integer, b?: Integer, c: Integer = 1)", 3, 1, false},
             {"(a = 1, b = 2, c = 3)", 3, 0, false},
             {"(a: Integer, args...: Any)", 2, 1, true},
         }) {
        Signature const signature = read(text);
        EXPECT_EQ(signature.parameterCount(), count) << text;
        EXPECT_EQ(signature.requiredParameterCount(), required) << text;
        EXPECT_EQ(signature.hasVariadicParameters(), variadic) << text;
        EXPECT_EQ(signature.clone().hasVariadicParameters(), variadic) << text;
        EXPECT_EQ(signature.deepClone().unwrap().hasVariadicParameters(), variadic) << text;
    }
    // More defaults than parameters leave none required.
    EXPECT_EQ(internal::make_signature(Integer::getType(), {}, {1, 2}).requiredParameterCount(), 0);
}

TEST(Signature, ClonesShareWhatADeepCloneCopies)
{
    Signature const signature = read("(a: Integer = 1) -> String");
    // Reads the stored object by index. The accessors build new lists, so an identity check on
    // their results would differ even for a plain clone.
    auto const field = [](Signature const& of, uint32_t index) { return internal::slot_value(of, index); };
    Signature const clone = signature.clone();
    Signature const deep = signature.deepClone().unwrap();
    for (uint32_t index : {Signature::$_params.index, Signature::$_defs.index, Signature::$_ret.index})
        EXPECT_TRUE(same_object(field(clone, index), field(signature, index))) << index;
    EXPECT_FALSE(same_object(field(deep, Signature::$_params.index), field(signature, Signature::$_params.index)));
    EXPECT_FALSE(same_object(field(deep, Signature::$_defs.index), field(signature, Signature::$_defs.index)));
    // Even a deep clone keeps the same object for the parameter types, while its parameter and
    // default lists are its own.
    EXPECT_TRUE(
        same_object(field(deep, Signature::$_param_types.index), field(signature, Signature::$_param_types.index)));
    EXPECT_EQ(deep.toString(Format::WITH_DEFAULTS), signature.toString(Format::WITH_DEFAULTS));

    // The accessors hand out new lists.
    ASSERT_TRUE(signature.parameters().append(Parameter("x", Any::getType())).has_value());
    // The append above went into a list made for the caller, so the signature still has its one
    // parameter.
    EXPECT_EQ(signature.parameterCount(), 1);
}

TEST(Signature, ComparesByItsPartsAndOtherValuesByIdentity)
{
    Signature const a = read("(a: Integer = 1) -> String");
    // Two separate parses of one text are equal, so content counts and not identity. The next
    // lines vary one part each: the default value, then the result type.
    EXPECT_EQ(internal::compare_objects_value(a, read("(a: Integer = 1) -> String")), internal::ORDER_EQUAL);
    EXPECT_NE(internal::compare_objects_value(a, read("(a: Integer = 2) -> String")), internal::ORDER_EQUAL);
    EXPECT_NE(internal::compare_objects_value(a, read("(a: Integer = 1)")), internal::ORDER_EQUAL);
    EXPECT_NE(internal::compare_objects_value(a, Integer(1)), internal::ORDER_EQUAL);

    // A script hears the order of signatures and of parameters as an Ordering.
    Parameter const count("count", Integer::getType());
    for (auto const& [self, other, order] :
         {std::tuple{Any(a), Any(read("(a: Integer = 1) -> String")), Ordering::EQUAL},
          {Any(read("(a: Integer)")), Any(read("(b: Integer)")), Ordering::LESS},
          {Any(count), Any(Parameter("count", Integer::getType())), Ordering::EQUAL},
          {Any(Parameter("total", Integer::getType())), Any(count), Ordering::GREATER}}) {
        // Goes through the method by name, as a script does. The class of the answer is checked
        // before its value, because the answer has to be an Ordering object and not a bare number.
        // Names decide the unequal rows: a sorts before b, and total after count.
        Any const answer = call_method(self, "__compare__", other).unwrap();
        EXPECT_EQ(class_of(answer), Ordering::getClass()) << self;
        EXPECT_EQ(Ordering::cast(answer).unwrap(), order) << self;
    }
}

TEST(Signature, PrintsUnderEachFormat)
{
    Signature const signature = read("(a: Integer, b: String = 'x') -> Boolean");
    struct Case {
        uint32_t format;
        char const* text;
    };
    // Formats are bit flags joined with |. REMOVE_RESULT_TYPE still drops the result when
    // WITH_NONE_RESULT_TYPE is set beside it, and the value 64 prints just as NONE does.
    for (auto [format, text] : {
             Case{Format::NONE, "( a: Integer, b: String ) -> Boolean"},
             {Format::WITH_DEFAULTS, "( a: Integer, b: String = 'x' ) -> Boolean"},
             {Format::REMOVE_BRACES, "a: Integer, b: String -> Boolean"},
             {Format::REMOVE_BRACES | Format::REMOVE_RESULT_TYPE, "a: Integer, b: String"},
             {Format::REMOVE_RESULT_TYPE | Format::WITH_NONE_RESULT_TYPE, "( a: Integer, b: String )"},
             {Format::QUALNAMES | Format::WITH_DEFAULTS, "( a: zelk.Integer, b: zelk.String = 'x' ) -> zelk.Boolean"},
             {64, "( a: Integer, b: String ) -> Boolean"},
         })
        EXPECT_EQ(signature.toString(format), text) << format;

    // An empty list prints without inner spaces, and a None result is left out unless
    // WITH_NONE_RESULT_TYPE asks for it.
    EXPECT_EQ(read("()").toString(), "()");
    EXPECT_EQ(read("()").toString(Format::REMOVE_BRACES), "");
    EXPECT_EQ(read("()").toString(Format::WITH_NONE_RESULT_TYPE), "() -> " + None::getType().name().toStdString());
    EXPECT_EQ(read("(items...: Any)").toString(Format::REMOVE_BRACES), "items...: Any");
    EXPECT_EQ(read("(items...: List<Integer>)").toString(Format::QUALNAMES), "( items...: zelk.List<zelk.Integer> )");
    EXPECT_EQ(read("(x?: Integer) -> Integer | None").toString(), "( x?: Integer ) -> Integer | None");

    // Only a self whose type is a class loses it.
    EXPECT_EQ(read("(self: @Self, n: Integer)").toString(Format::REMOVE_SELF_TYPE), "( self: Self, n: Integer )");
    // Boolean is a class, so self prints bare. In the line before, @Self is a type variable and
    // its name stays.
    EXPECT_EQ(read("(self: Boolean, n: Integer)").toString(Format::REMOVE_SELF_TYPE), "( self, n: Integer )");

    // Defaults line up with the last parameters; surplus ones at the front never print.
    EXPECT_EQ(internal::make_signature(None::getType(), internal::parameters_of(read("(a, b, c)")), {7})
                  .toString(Format::WITH_DEFAULTS),
              "( a: Any, b: Any, c: Any = 7 )");
    // One parameter and two defaults: counted from the end, 2 belongs to a, and 1 has no parameter
    // to stand with. In the case above, the single 7 goes to c by the same count.
    EXPECT_EQ(internal::make_signature(None::getType(), internal::parameters_of(read("(a)")), {1, 2})
                  .toString(Format::WITH_DEFAULTS),
              "( a: Any = 2 )");
    // A parameter with an empty name prints as its type alone, without a colon.
    EXPECT_EQ(
        internal::make_signature(None::getType(), {Parameter("", Integer::getType()), Parameter("", String::getType())})
            .toString(),
        "( Integer, String )");
}

TEST(Signature, PrintsDefaultsShortly)
{
    struct Case {
        Any value;
        char const* text;
    };
    // Strings print in single quotes with inner quotes doubled, up to 12 characters; the one of 13
    // shrinks to "{string}". Lists, classes and other objects also print as a word in braces, and
    // a lazy value prints as what it computes, so lazy(3) gives "3".
    for (auto const& [value, text] : {
             Case{5, "5"},
             {"it's", "'it''s'"},
             {"thirteen char", "{string}"},
             {"twelve chars", "'twelve chars'"},
             {Any(), "none"},
             {true, "true"},
             {1.5, "1.5"},
             {List<Integer>{1}, "{list}"},
             {read("()"), "{Signature}"},
             {Integer::getClass(), "{class}"},
             {lazy(3), "3"},
             {Boxed<int64_t>(3), "{boxed}"},
         })
        EXPECT_EQ(internal::display_default_value(value), text);
}

TEST(Signature, IsMadeByScriptsFromAnyTypeLikeValue)
{
    Parameter const count("count", Integer::getType());
    // The result may be given as a class object or as a Type; both must end in the same signature.
    for (Any const& result : {Any(Integer::getClass()), Any(Integer::getType())}) {
        Any const made = I_Callable_Generic(Signature::getClass())(result, List<Parameter>{count});
        ASSERT_TRUE(is<Signature>(made)) << made;
        EXPECT_EQ(Signature::cast(made).unwrap().toString(), "( count: Integer ) -> Integer");
    }
}

TEST(Signature, TakesAScriptsPlainListOfParametersAndRefusesOneOfOtherItems)
{
    Parameter const count("count", Integer::getType());
    I_Callable_Generic const make(Signature::getClass());
    struct Case {
        char const* what;
        Any parameters;
        char const* printed; // null for a refusal
    };
    // These lists do not come typed as List<Parameter>, so construction has to look at the items.
    // In the last row count would do, but the 5 beside it makes the whole list refused; a tuple of
    // parameters is taken like a list.
    Case const cases[] = {
        {"empty", internal::make_list_of({}), "() -> Integer"},
        {"of parameters", internal::make_list_of({count}), "( count: Integer ) -> Integer"},
        {"a tuple", internal::make_tuple_of({count}), "( count: Integer ) -> Integer"},
        {"of another item", internal::make_list_of({count, 5}), nullptr},
    };
    for (auto const& [what, parameters, printed] : cases) {
        // A refusal arrives as a BadArgument value, not as an exception, so both outcomes can be
        // examined in the same variable.
        Any const made = make(Integer::getType(), parameters);
        if (printed)
            EXPECT_EQ(Signature::cast(made).unwrap().toString(), printed) << what << ": " << made;
        else
            EXPECT_TRUE(is<BadArgument>(made)) << what << ": " << made;
    }
}

TEST(Signature, ListsItsOwnMembersInTheOrderOfItsDescription)
{
    std::vector<std::string> const methods = text_keys_of(Signature::getClass().definedMethods());
    std::vector<std::string> const expected = {"clone",    "deepClone",     "__compare__",  "__display__",
                                               "__init__", "bindInstance",  "fromFunction", "fromString",
                                               "matches",  "isSpecializes", "toString"};
    // The listed methods must come first and in this order, and more may follow. The size is
    // asserted beforehand because begin() plus the expected count must not run past the end of a
    // shorter list.
    ASSERT_GE(methods.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(methods.begin(), methods.begin() + expected.size()), expected);
}
