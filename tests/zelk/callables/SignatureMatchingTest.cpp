#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/List.h"
#include "zelk/objects/object_value_callable_bound.h"
#include "zelk/objects/object_value_callable_constant.h"

using namespace zelk;
using namespace zelk::test;

namespace {

Signature read(char const* text)
{
    return Signature::fromString(text).unwrap();
}

/// A callable that declares `text`, whatever its function; nothing is checked against a constant.
I_Callable_Generic declaring(char const* text)
{
    Signature const declared = read(text);
    I_Callable_Generic const function = method("f", [](Ellipsis<Any> const&) {}).to_method();
    auto& callable = internal::object_as<internal::object_value_callable>(function);
    callable.set_signature(declared);
    return internal::adopt<I_Callable_Generic>(
        new internal::object_value_bind_result_type(function, declared.resultType()));
}

} // namespace

TEST(SignatureMatching, AcceptsCallablesThatTakeEveryCallOfTheSignature)
{
    struct Case {
        char const* signature;
        char const* callable;
        bool matches;
    };
    for (auto [signature, callable, matches] : {
             Case{"(a: Integer)", "(a: Any) -> None", true},
             {"(a: Integer)", "(a: String)", false},
             {"(a: Integer)", "(a: Integer, b: Integer)", false},
             {"(a: Integer)", "(a: Integer, b: Integer = 1)", true},
             {"(a: Integer, b: Integer)", "(a: Integer)", false},
             {"(a: Integer) -> Integer", "(a: Integer) -> String", false},
             {"(x: Integer, args...: Any)", "(x: Integer)", true},
             {"(x: Integer, args...: Any)", "(x: Integer, y: Any)", true},
             {"(x: Integer, args...: Any)", "(x: Integer, y: Integer)", false},
             {"(x: Integer, args...: Any)", "()", false},
             // The surplus of the signature must fit the element type of the callable's pack.
             {"(n: Integer)", "(rest...: Any)", true},
             {"(x: Any)", "(rest...: Integer)", false},
             // A callable that needs more fixed arguments than the signature passes never fits.
             {"()", "(a: Integer, rest...: Any)", false},
             {"(a: Integer, b: String)", "(a: Integer, rest...: Any)", true},
         })
        EXPECT_EQ(read(signature).matches(declaring(callable)), matches) << signature << " and " << callable;

    // A constant without a stored signature takes no parameter, as its generated signature says.
    EXPECT_TRUE(read("() -> Integer").matches(internal::make_constant_callable(1)));
    EXPECT_FALSE(read("(a: Integer)").matches(internal::make_constant_callable(1)));
}

TEST(SignatureMatching, SpecialisesBySameCountAndConformance)
{
    EXPECT_TRUE(read("() -> Integer").isSpecializes(read("() -> I_Immutable")));
    EXPECT_FALSE(read("() -> I_Immutable").isSpecializes(read("() -> Integer")));
    EXPECT_FALSE(read("(a: Integer)").isSpecializes(read("(a: Integer, b: Integer)")));
    EXPECT_TRUE(read("(a: Integer = 1)").isSpecializes(read("(b: Any)")));
}

TEST(SignatureMatching, BindsTheTypeVariablesOfADeclaringClass)
{
    Class_Generic const listOfIntegers = List<Integer>::getClass();
    Class_Generic const list = List_Generic::getClass();
    Signature const member = read("(self: @Self, x: @T, more: List<@T>) -> @T | None");
    EXPECT_EQ(member.bindInstance(listOfIntegers, list, false).toString(),
              "( self: List<Integer>, x: Integer, more: List<Integer> ) -> Integer | None");
    EXPECT_EQ(member.bindInstance(listOfIntegers, list, true).toString(),
              "( self: Self, x: Integer, more: List<Integer> ) -> Integer | None");
    // A class that no ancestor relates to the defining class leaves the variables.
    EXPECT_EQ(member.bindInstance(Integer::getClass(), list, true).toString(), member.toString());
}
