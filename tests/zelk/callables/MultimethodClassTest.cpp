/*
 * Covers the multimethod as a class: making one from a list, through an instantiation such as
 * `Multimethod(Integer)`, by the methods that scripts use, and from native templates. Running
 * through these tests is the result type, which comes from the first overloads or from the
 * instantiation and then decides which overloads may be added. Adding reports a refusal as an
 * error value, so the tests compare messages or look for a held value. How an overload is chosen
 * in a call matters here only as far as it shows what was stored.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/collections/List.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/Type.h"
#include "zelk/types/Void.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Although held as callables of Any, these two keep their own result types, Integer and String,
// which the conformance checks below rely on.
I_Callable<Any> const answersInteger = [] { return Integer(0); };
I_Callable<Any> const answersText = [] { return String("zero"); };

Multimethod_Generic made_of(List<Any> const& funcs)
{
    return Multimethod_Generic::make(funcs);
}

/// What calling `Multimethod(R)` with the arguments makes.
Any constructed(Type const& resultType, std::initializer_list<Any> arguments)
{
    // Two calls in a row: the first gives the class for that result type, the second makes a value
    // of it. Failures come back inside the Any, so callers cast or read the message.
    Any const type = internal::call_with(Multimethod_Generic::getClass(), resultType);
    return internal::call_with_values(type, std::vector<Any>(arguments));
}

} // namespace

TEST(MultimethodClass, MakeTakesTheOverloadsOfAMultimethodAmongTheFunctions)
{
    I_Callable<Any> const identity = [](Any const& o) { return o; };
    Multimethod_Generic const inner = made_of(List<Any>{answersText, identity});
    auto const overloads = made_of(List<Any>{answersInteger, inner}).overloads();
    // The inner multimethod is replaced by its two overloads at its own place in the order, giving
    // 1 + 2 = 3 entries and no nested multimethod.
    ASSERT_EQ(overloads.length(), 3);
    for (auto [index, expected] : {std::pair{0, answersInteger}, {1, answersText}, {2, identity}})
        EXPECT_TRUE(same_object(overloads.at(index).unwrap(), expected)) << index;

    Multimethod_Generic const none = made_of(List<Any>{});
    // The two spaces in the message surround the empty name of a multimethod made without one.
    EXPECT_EQ(error_message(none(1)), "Unable to find matched overload for  with 1 argument(s).");
    EXPECT_EQ(none.overloads().length(), 0);
}

TEST(MultimethodClass, AddOverloadRefusesAResultTypeThatDoesNotConform)
{
    Multimethod_Generic const integers = made_of(List<Any>{answersInteger});
    EXPECT_EQ(error_message(integers.addOverload(answersText)),
              "Return type of the function doesn't match: String and Integer.");
    EXPECT_TRUE(integers.addOverload(answersInteger).has_value());
    // One overload from the start and one accepted; the refused one left no trace in the list.
    EXPECT_EQ(integers.overloads().length(), 2);

    // The empty union is fixed at the first request, and nothing conforms to it.
    Multimethod_Generic const empty = made_of(List<Any>{});
    EXPECT_EQ(error_message(empty.addOverload(answersInteger)),
              "Return type of the function doesn't match: Integer and Void.");
    EXPECT_EQ(empty.overloads().length(), 0);
    EXPECT_EQ(empty.resultType(), Void::getType());
    EXPECT_EQ(error_message(empty.addOverload(answersText)),
              "Return type of the function doesn't match: String and Void.");
}

TEST(MultimethodClass, AnInstantiationMakesMultimethodsOfItsResultType)
{
    auto const empty = Multimethod_Generic::cast(constructed(Integer::getType(), {}));
    ASSERT_TRUE(empty);
    // A result type stated at construction holds without any overload, so this empty multimethod
    // is not fixed to Void and can still take `answersInteger`.
    EXPECT_EQ(empty.unwrap().resultType(), Integer::getType());
    EXPECT_TRUE(empty.unwrap().addOverload(answersInteger).has_value());
    EXPECT_FALSE(empty.unwrap().addOverload(answersText).has_value());

    // A callable given at construction is not tested.
    auto const given = Multimethod_Generic::cast(constructed(Integer::getType(), {answersText}));
    ASSERT_TRUE(given);
    EXPECT_EQ(given.unwrap().resultType(), Integer::getType());
    // The call does not test the result either: a String comes out although the stated result type
    // is Integer.
    EXPECT_EQ(given.unwrap()(), String("zero"));

    // Two callables are not taken as two overloads. The construction itself fails, and the count
    // in the message is that of its own arguments.
    EXPECT_EQ(error_message(constructed(Integer::getType(), {answersText, answersText})),
              "Unable to find matched overload for  with 2 argument(s).");
}

TEST(MultimethodClass, TheMaskOfAnInstantiationTestsTheResultType)
{
    // Calling the generic class with a type gives a class, which the unchecked cast relies on.
    Type const integers = Type(internal::unchecked_cast<Class_Generic>(
        internal::call_with(Multimethod_Generic::getClass(), Integer::getType())));
    EXPECT_TRUE(integers.matches(constructed(Integer::getType(), {})));
    EXPECT_FALSE(integers.matches(constructed(String::getType(), {})));
    // A plain callable with the right result type is still no multimethod, so the mask asks for
    // both.
    EXPECT_FALSE(integers.matches(answersInteger));
    EXPECT_TRUE(Multimethod_Generic::getType().matches(made_of(List<Any>{})));
    EXPECT_FALSE(Multimethod_Generic::getType().matches(answersInteger));

    // The mask of any result is new each time, and stands for the instantiation for Any.
    Type const any = Multimethod_Generic::getTypeAny();
    EXPECT_TRUE(any.matches(constructed(String::getType(), {})));
    EXPECT_FALSE(any.matches(answersInteger));
    // Masks for any result therefore cannot be compared by identity; the class they convert to
    // can.
    EXPECT_NE(internal::object_of(any), internal::object_of(Multimethod_Generic::getTypeAny()));
    EXPECT_EQ(internal::object_of(any.toClass().unwrap()), internal::object_of(Multimethod<Any>::getClass()));
}

TEST(MultimethodClass, ScriptsMakeCloneAndReadOverloads)
{
    auto const& type = internal::object_as<internal::object_value_class>(Multimethod_Generic::getClass());
    // The script method takes the overloads as separate arguments, unlike the native `make`, which
    // takes a list. Giving the same callable twice is allowed and counts as two.
    Any const made =
        internal::call_with(type.find_method(Multimethod_Generic::$make)->value, answersInteger, answersInteger);
    ASSERT_TRUE(Multimethod_Generic::cast(made)) << made;
    Multimethod_Generic const source = Multimethod_Generic::cast(made).unwrap();

    Any const copied = internal::call_method_impl(source, I_Cloneable::$clone, {});
    ASSERT_TRUE(Multimethod_Generic::cast(copied)) << copied;
    Multimethod_Generic const copy = Multimethod_Generic::cast(copied).unwrap();
    EXPECT_TRUE(copy.addOverload(answersInteger).has_value());
    // The clone starts with the source's two overloads but has its own list, so the third shows up
    // in the copy alone.
    EXPECT_EQ(copy.overloads().length(), 3);
    EXPECT_EQ(source.overloads().length(), 2);
    EXPECT_TRUE(List_Generic::cast(internal::property_value_of_impl(source, Multimethod_Generic::$$overloads)));
}

TEST(MultimethodClass, NativeCodeMakesTypedMultimethodsAsTheExamplesShow)
{
    using namespace zelk::literals;
    // The lambda returns a plain int, which counts as the Integer result that the template asks
    // for.
    Multimethod<Integer> const mm("test"_string, [] { return 0; });
    Result<Integer> const n = mm();
    EXPECT_EQ(n.unwrap().value(), 0);
    EXPECT_EQ(mm.name(), "test");
    EXPECT_EQ(mm.resultType(), Integer::getType());
    EXPECT_TRUE(Multimethod<Integer>::getType().matches(mm));
    EXPECT_FALSE(Multimethod<String>::getType().matches(mm));

    Multimethod<Integer> const grown("test"_string);
    // Success is a result that holds None, which is what the comparison looks for; a refusal would
    // hold an error.
    EXPECT_EQ(grown.addOverload([] { return 0; }), None());
    EXPECT_EQ(grown.addOverload([](int in_n) { return in_n; }), None());
    // The argument count decides: one argument reaches the identity function, none reaches the one
    // that answers 0.
    EXPECT_EQ(grown(123).unwrap().value(), 123);
    EXPECT_EQ(grown().unwrap().value(), 0);
    // A function of another result is refused.
    EXPECT_THAT(error_message(grown.addOverload([](String const& text) { return text; })),
                testing::StartsWith("Return type of the function doesn't match"));
    EXPECT_EQ(grown.overloads().length(), 2);
}
