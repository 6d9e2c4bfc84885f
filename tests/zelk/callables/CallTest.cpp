/*
 * Checks what happens between a call and the callable's body: how arguments arrive from a
 * sequence, from names or from an array of pointers, how defaults fill the gaps, and where the
 * limit of twelve arguments applies. Refused calls answer an Error as an ordinary value, so the
 * tests compare its text or its identity like any result. The last tests cover declaring contexts,
 * which show up in messages and don't own their class, and callables typed to answer None.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/string_builder.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Makes a method "f" that joins its three arguments with commas, so its answer shows which value
// landed in which parameter. The defaults are set on the object behind the finished method.
I_Callable_Generic recorder(char const* names, std::initializer_list<Any> defaults)
{
    auto builder = method(
        "f",
        [](Any const& a, Any const& b, Any const& c) {
            return string_builder(display(a), ",").append(display(b)).append(",").append(display(c)).build();
        },
        names);
    I_Callable_Generic const function = builder.to_method();
    internal::object_as<internal::object_value_callable>(function).set_defaults(defaults);
    return function;
}

Any with_names(I_Callable_Generic const& function, std::initializer_list<std::pair<String, Any>> pairs)
{
    return function.callWithNamed(I_Map<String, Any>(pairs));
}

} // namespace

TEST(Call, WithASequenceCallsWithItsItems)
{
    I_Callable_Generic const count = [](Ellipsis<Any> const& all) { return all.length(); };
    EXPECT_EQ(count.callWith(List<Any>{}), 0);
    // Twelve arguments are the most this call takes: a list of twelve is counted in full, and a
    // thirteenth item gives an error.
    EXPECT_EQ(count.callWith(List<Any>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), 12);
    EXPECT_THAT(error_message(count.callWith(List<Any>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})),
                testing::EndsWith("] Too many arguments."));

    // An Error among the items is not reported as a wrong argument for the String parameter: the
    // call answers that very Error object.
    Error const failure("item");
    I_Callable_Generic const length = [](String const& text) { return text.length(); };
    EXPECT_TRUE(same_object(length.callWith(List<Any>{failure}), failure));
}

TEST(Call, WithNamesTakesDefaultsForMissingNames)
{
    // Two defaults for three parameters belong to the last two, b and c, so a stays required:
    // giving just a yields "0,1,2", giving just b fails.
    I_Callable_Generic const f = recorder("a, b, c", {1, 2});
    struct Case {
        std::initializer_list<std::pair<String, Any>> names;
        char const* called;
    };
    for (auto const& [names, called] : {
             // A name that the method lacks, such as z, is passed over. An Error stored under b
             // counts as missing, so b takes its default 1.
             Case{{{"a", 0}}, "0,1,2"},
             {{{"a", 0}, {"c", 9}}, "0,1,9"},
             {{{"a", 0}, {"z", 9}}, "0,1,2"},
             {{{"a", 0}, {"b", Error("stored")}}, "0,1,2"},
         })
        EXPECT_EQ(with_names(f, names), called) << called;
    EXPECT_EQ(error_message(with_names(f, {{"b", 3}})), "[f] Unable to get value for: a.");
}

TEST(Call, CompletesFromTheLastDefaults)
{
    EXPECT_EQ(recorder("a, b, c", {8, 9})(1), "1,8,9");
    // One argument leaves two gaps, so the last two of the three defaults fill them and 7 goes
    // unused. A single default can't fill two gaps, and the call below is refused.
    EXPECT_EQ(recorder("a, b, c", {7, 8, 9})(1), "1,8,9");
    EXPECT_THAT(error_message(recorder("a, b, c", {9})(1)), testing::EndsWith("with 1 arguments"));
    EXPECT_THAT(error_message(recorder("a, b, c", {})(1, 2, 3, 4)),
                testing::MatchesRegex("Unable to call function 'f\\( a: Any, b: Any, c: Any \\) -> String' with 4 "
                                      "arguments"));
}

TEST(Call, ReachesOnlyCallablesWithTwelveArguments)
{
    Any const twelve[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    Any const* pointers[12];
    for (size_t index = 0; index < 12; ++index)
        pointers[index] = &twelve[index];
    EXPECT_EQ(error_message(internal::call_value(Integer::getClass(), {pointers, 12})),
              "The object doesn't provide 'invoke' method");
    EXPECT_EQ(error_message(internal::call_value(String("text"), {pointers, 12})),
              "The object doesn't provide 'invoke' method");
    // A null value answers the shared internal Error itself. So does a count of 3, though the same
    // text with twelve arguments gets the message about 'invoke'.
    EXPECT_TRUE(same_object(internal::call_value(Any(), {pointers, 12}), Error::internal()));
    EXPECT_TRUE(same_object(internal::call_value(String("text"), {pointers, 3}), Error::internal()));
}

TEST(Call, WithAFirstArgumentHandsOnEveryArgumentUpToTwelve)
{
    I_Callable_Generic const count = [](Ellipsis<Any> const& all) { return all.length(); };
    Any const first = 0;
    Any const items[13] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    Any const* pointers[13];
    for (size_t index = 0; index < 13; ++index)
        pointers[index] = &items[index];
    // The first argument uses one of the twelve places: 11 more make 12 and pass, while 12 more
    // make 13 and are refused with that total in the message.
    for (size_t size : {0, 1, 11})
        EXPECT_EQ(internal::call_with_first(count, first, {pointers, size}), int64_t(size + 1)) << size;
    for (size_t size : {12, 13})
        EXPECT_THAT(error_message(internal::call_with_first(count, first, {pointers, size})),
                    testing::HasSubstr(std::to_string(size + 1) + " arguments"))
            << size;
}

TEST(Call, NamesTheCallableAndItsContextInItsMessages)
{
    I_Callable_Generic const unnamed = [](Integer const&) { return 1; };
    EXPECT_EQ(internal::message_prefix(unnamed), "[] ");
    I_Callable_Generic const named = method("twice", [](Integer const& n) { return n; }).to_method();
    named.setDeclaringContext(Integer::getClass());
    EXPECT_EQ(internal::message_prefix(named), "[Integer.twice] ");
    EXPECT_EQ(internal::message_prefix(Integer(1)), "[<anonymous function>] ");

    // A constant passes its context on to the callable it answers.
    I_Callable_Generic const inner = [](Integer const& n) { return n; };
    I_Callable_Generic const constant = internal::make_constant_callable(inner);
    constant.setDeclaringContext(String::getClass());
    EXPECT_TRUE(same_object(inner.declaringContext(), String::getClass()));
    EXPECT_TRUE(same_object(constant.declaringContext(), String::getClass()));
}

TEST(Call, AMethodDoesNotKeepItsClassAlive)
{
    I_Callable_Generic method_of_class = [](Any const&) { return 1; };
    {
        // This handle ends with the block. Inside it the method still answers its class;
        // afterwards the context is empty, so a reader of a context must be ready for that.
        Class_Generic const owner = class_builder("Passing").define().unwrap();
        method_of_class.setDeclaringContext(owner);
        EXPECT_TRUE(same_object(method_of_class.declaringContext(), owner));
    }
    EXPECT_FALSE(internal::object_of(method_of_class.declaringContext()));
}

TEST(Call, OfACallableTypedToAnswerNoneKeepsAnErrorThatThePrototypesOfItsAnswerHold)
{
    // Whatever else such a callable answers is left out, a computed value unevaluated; an Error is found where a
    // result of any other type finds it, up the prototypes of the answer.
    struct Case {
        char const* name;
        Any answer;
        char const* failure;
    };
    for (auto const& [name, answer, failure] :
         {Case{"a value", Integer(3), ""},
          {"an instance", instance_over(Integer(3)), ""},
          {"later", lazy(Error("later")), ""},
          {"an Error", Error("refused"), "refused"},
          {"over an Error", instance_over(instance_over(Error("refused"))), "refused"}}) {
        auto const handler =
            I_Callable<None>::cast(I_Callable_Generic([answer = answer] { return Untyped(answer); })).unwrap();
        Result<None> const outcome = handler();
        EXPECT_EQ(outcome.is_error() ? error_message(Any(outcome)) : "", failure) << name;
        // An outcome holds an object just when it is an error, so the Integer 3 must be gone, not
        // merely hidden. The row with two nested instances needs a search that goes further than
        // one prototype.
        EXPECT_FALSE(internal::object_of(outcome) && !outcome.is_error()) << name;
    }
}
