#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_bound.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/Boxed.h"
#include "zelk/values/string_builder.h"

#include <map>
#include <string>

using namespace zelk;
using namespace zelk::test;

namespace {

using Format = Signature::Format;

/// A function of three parameters, the last two with defaults, that shows what it was called with.
I_Callable_Generic recorder()
{
    return method(
               "f",
               [](Any const& a, Any const& b, Any const& c) {
                   return string_builder("[", display(a))
                       .append(",")
                       .append(display(b))
                       .append(",")
                       .append(display(c))
                       .append("]")
                       .build();
               },
               "a, b, c")
        .defaults(5, 6)
        .to_method();
}

I_Callable_Generic call_with_items(I_Callable_Generic const& function, std::initializer_list<Any> items)
{
    return function.bindArgumentsFrom(I_Sequence<Any>(List<Any>(items)));
}

I_Callable_Generic named(I_Callable_Generic const& function, std::initializer_list<std::pair<String, Any>> pairs)
{
    return function.bindNamedArgumentsFrom(I_Map<String, Any>(pairs));
}

std::string text_of(Any const& result)
{
    auto const text = String::cast(result);
    return text ? text.unwrap().toStdString() : error_message(result);
}

} // namespace

TEST(Binding, PutsBoundValuesBeforeTheArgumentsOfACall)
{
    I_Callable_Generic const f = recorder();
    EXPECT_EQ(text_of(call_with_items(f, {1})(2, 3)), "[1,2,3]");
    EXPECT_EQ(text_of(call_with_items(f, {1, 2})()), "[1,2,6]");
    EXPECT_EQ(text_of(call_with_items(call_with_items(f, {1}), {2})(3)), "[1,2,3]");
    EXPECT_TRUE(same_object(call_with_items(f, {}), f));

    I_Callable_Generic const one = call_with_items(f, {1});
    EXPECT_EQ(one.signature().toString(Format::WITH_DEFAULTS), "( b: Any = 5, c: Any = 6 ) -> String");
    EXPECT_EQ(one.parameterCount(), 2);
    EXPECT_THAT(error_message(one(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)),
                testing::MatchesRegex("Unable to call function 'f\\( b: Any = 5, c: Any = 6 \\) -> String' with 12 "
                                      "arguments"));
    EXPECT_EQ(error_message(call_with_items(f, {1, 2, 3, 4, 5})(1, 2, 3, 4, 5, 6, 7, 8)), "[f] Too many arguments.");
}

TEST(Binding, OfANamedArgumentFillsTheOtherParametersInOrder)
{
    I_Callable_Generic const f = recorder();
    struct Case {
        I_Callable_Generic binding;
        std::vector<Any> arguments;
        char const* called;
        char const* signature;
        int32_t count;
    };
    for (auto const& [binding, arguments, called, signature, count] : {
             Case{named(f, {{"c", 3}}), {1, 2}, "[1,2,3]", "( a: Any, b: Any = 5 ) -> String", 2},
             {named(f, {{"b", 1}}), {7}, "[7,1,6]", "( a: Any, c: Any = 6 ) -> String", 2},
             // The gap before a bound parameter takes its own default.
             {named(f, {{"c", 3}}), {1}, "[1,5,3]", "( a: Any, b: Any = 5 ) -> String", 2},
             // A name that matches no parameter changes nothing in calls or in the signature, but it is counted.
             {named(f, {{"z", 1}}), {1}, "[1,5,6]", "( a: Any, b: Any = 5, c: Any = 6 ) -> String", 2},
             {named(f, {{"c", 3}, {"z", 1}}), {1, 2}, "[1,2,3]", "( a: Any, b: Any = 5 ) -> String", 1},
             // More names than parameters count none.
             {named(f, {{"w", 1}, {"x", 2}, {"y", 3}, {"z", 4}}),
              {1, 2, 3},
              "[1,2,3]",
              "( a: Any, b: Any = 5, c: Any = 6 ) -> String",
              0},
         }) {
        std::vector<Any const*> pointers;
        for (Any const& argument : arguments)
            pointers.push_back(&argument);
        EXPECT_EQ(text_of(internal::call_value(binding, {pointers.data(), pointers.size()})), called) << called;
        EXPECT_EQ(binding.signature().toString(Format::WITH_DEFAULTS), signature) << called;
        EXPECT_EQ(binding.parameterCount(), count) << called;
    }

    // Without a default for the gap, the target does not run.
    I_Callable_Generic const strict =
        method(
            "g", [](Any const& a, Any const& b) { return string_builder(display(a), display(b)).build(); }, "a, b")
            .to_method();
    EXPECT_EQ(error_message(named(strict, {{"b", 2}})()), "[g] Unable to get value for: a.");
    // On f(a, b), a name of no parameter leaves f's own call and signature, and takes one from the count.
    I_Callable_Generic const stray = named(strict, {{"z", 1}});
    EXPECT_EQ(text_of(stray(1, 2)), text_of(strict(1, 2)));
    EXPECT_EQ(stray.signature().toString(), strict.signature().toString());
    EXPECT_EQ(stray.parameterCount(), 1);
    // What is left over goes to the target, which refuses it or takes it into a pack.
    EXPECT_THAT(error_message(named(strict, {{"b", 2}})(1, 3)), testing::EndsWith("with 3 arguments"));
    I_Callable_Generic const gather =
        method("gather", [](Any const&, Ellipsis<Any> const& rest) { return rest.length(); }, "a, rest...").to_method();
    EXPECT_EQ(named(gather, {{"a", 1}})(2, 3), 2);
}

TEST(Binding, OfNamedArgumentsReadsAnyMapAndAnswersTheErrorOfOneThatCannotBeRead)
{
    I_Callable_Generic const f = recorder();
    Boxed<std::map<std::string, int64_t>> const native(std::map<std::string, int64_t>{{"c", 3}});
    EXPECT_EQ(text_of(f.bindNamedArgumentsFrom(internal::unchecked_cast<I_Map<String, Any>>(native))(1, 2)), "[1,2,3]");

    int calls = 0;
    I_Callable_Generic const counted = [&calls](Any const&) { return ++calls; };
    // A value that cannot be walked.
    I_Callable_Generic const bound = counted.bindNamedArgumentsFrom(internal::unchecked_cast<I_Map<String, Any>>(5));
    EXPECT_THAT(error_message(bound(1)), testing::HasSubstr("iter"));
    EXPECT_EQ(calls, 0);
}

TEST(Binding, OfAResultTypeRefusesAResultOfAnotherType)
{
    I_Callable_Generic const text =
        method("text", [](Any const& value) { return display(value); }, "value").doc("Shows a value.").to_method();
    I_Callable_Generic const checked = text.bindResultType(Integer::getType());
    EXPECT_THAT(
        error_message(checked(1)),
        testing::MatchesRegex("A result doesn't match to binded result type: <function text.*> - <Type Integer>\\."));
    EXPECT_EQ(checked.signature().toString(), "( value: Any ) -> Integer");
    EXPECT_EQ(I_HasDoc::cast(checked).unwrap().doc(), "Shows a value.");
    EXPECT_EQ(I_HasName::cast(checked).unwrap().name(), "");
    EXPECT_FALSE(checked.isIndependent());

    Error const failure("earlier");
    I_Callable_Generic const failing = [failure](Any const&) { return failure; };
    EXPECT_TRUE(same_object(failing.bindResultType(Integer::getType())(1), failure));
}

TEST(Binding, IsTheSameAsAnotherOnTheSameValues)
{
    I_Callable_Generic const f = recorder();
    auto const same = [](I_Callable_Generic const& a, I_Callable_Generic const& b) {
        return internal::object_as<internal::object_value_callable>(a).is_same(
            internal::object_as<internal::object_value_callable>(b));
    };
    EXPECT_TRUE(same(call_with_items(f, {1}), call_with_items(f, {1})));
    EXPECT_FALSE(same(call_with_items(f, {1}), call_with_items(f, {2})));
    // One bound value and a list of one are told apart.
    I_Callable_Generic const many = internal::adopt<I_Callable_Generic>(
        new internal::object_value_bind_args(f, {1}, internal::object_value_bind_args::Form::MANY));
    EXPECT_EQ(text_of(many(2, 3)), "[1,2,3]");
    EXPECT_FALSE(same(call_with_items(f, {1}), many));
    EXPECT_TRUE(same(named(f, {{"c", 3}}), named(f, {{"c", 3}})));
    EXPECT_TRUE(same(f.bindResultType(String::getType()), f.bindResultType(String::getType())));
}

TEST(Binding, OfASequenceThatFailsAnswersItsError)
{
    Error const failure("unreadable");
    auto const bound = recorder().bindArgumentsFrom(internal::unchecked_cast<I_Sequence<Any>>(lazy(failure)));
    EXPECT_TRUE(internal::object_as<internal::object_value_callable>(bound).is_value());
    EXPECT_THAT(error_message(bound(1)), testing::HasSubstr("unreadable"));
}

TEST(Binding, OfAnInstanceLeavesIndependentAndConstantCallablesAlone)
{
    I_Callable_Generic const f = recorder();
    I_Callable_Generic const bound = f.bindInstance(1);
    EXPECT_TRUE(bound.isIndependent());
    EXPECT_TRUE(same_object(bound.bindInstance(2), bound));
    EXPECT_TRUE(same_object(Integer::getClass().bindInstance(2), Integer::getClass()));
    I_Callable_Generic const constant = internal::make_constant_callable(4);
    EXPECT_TRUE(same_object(constant.bindInstance(2), constant));
    // A multimethod binds its dependent functions only, so one without any stays as it is, whatever its own flag.
    auto const overloads =
        internal::unchecked_cast<I_Callable_Generic>(internal::merge_overloads("m", bound, f.bindInstance(2)));
    overloads.setIndependent(false);
    EXPECT_TRUE(same_object(overloads.bindInstance(3), overloads));
    // A result-type binding is dependent, so it is bound once more.
    I_Callable_Generic const checked = f.bindResultType(String::getType());
    EXPECT_EQ(text_of(checked.bindInstance(1)(2, 3)), "[1,2,3]");
}

TEST(Binding, OfATypedCallableKeepsItsResultType)
{
    I_Callable<String> const f = internal::unchecked_cast<I_Callable<String>>(recorder());
    I_Callable<String> const first = f.bindArgumentsFrom(I_Sequence<Any>(List<Any>({1})));
    EXPECT_EQ(first(2, 3).unwrap(), "[1,2,3]");
    I_Callable<String> const middle = f.bindNamedArgumentsFrom(I_Map<String, Any>({{"b", 7}}));
    EXPECT_EQ(middle(1).unwrap(), "[1,7,6]");
    EXPECT_EQ(f.callWith(I_Sequence<Any>(List<Any>({1, 2}))).unwrap(), "[1,2,6]");
    // A result of another type is the cast's Error.
    I_Callable<Integer> const counting = internal::unchecked_cast<I_Callable<Integer>>(recorder());
    EXPECT_TRUE(counting.callWith(I_Sequence<Any>(List<Any>({1}))).is_error());
}
