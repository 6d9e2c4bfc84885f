/*
 * Exercises the argument packs that variadic callables receive, mostly by calling small lambdas
 * that return, measure or add up their pack. Three questions that are easy to confuse are kept
 * apart: what `is` accepts, what `cast` reaches through a prototype, and what a type mask matches.
 * Coercion of items, filling a pack slot by slot and the class object's own `make` are covered
 * beside them. Every test builds its own callables and packs, so none depends on another having
 * run.
 */
#include "zelk/callables/Ellipsis.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/Tuple.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::test;

TEST(Ellipsis, HoldsTheRemainingArgumentsOfACall)
{
    I_Callable_Generic const gather = [](Ellipsis<Any> const& rest) { return rest; };
    Any const empty = gather();
    ASSERT_TRUE(is<Ellipsis_Generic>(empty)) << empty;
    EXPECT_EQ(Ellipsis_Generic::cast(empty).unwrap().length(), 0);

    // A pack given as an argument is one item of the next pack.
    Any const nested = gather(empty, 1);
    ASSERT_TRUE(is<Ellipsis_Generic>(nested));
    EXPECT_EQ(Ellipsis_Generic::cast(nested).unwrap().length(), 2);
    EXPECT_TRUE(same_object(Ellipsis_Generic::cast(nested).unwrap().at(0).unwrap(), empty));

    // A tuple made otherwise is no pack, whatever it holds.
    Any const tuple = internal::make_tuple_of({1, 2});
    EXPECT_FALSE(is<Ellipsis_Generic>(tuple));
    EXPECT_FALSE(Ellipsis_Generic::getType().matches(tuple));
    EXPECT_TRUE(Ellipsis_Generic::getType().matches(empty));
    // A computed value is looked through, so a lazy wrapper around a pack still counts as one.
    EXPECT_TRUE(is<Ellipsis_Generic>(lazy(empty)));
}

TEST(Ellipsis, ItsCastGoesOnToAPrototypeOnlyFromATuple)
{
    I_Callable_Generic const gather = [](Ellipsis<Any> const& rest) { return rest; };
    Any const pack = gather(1, 2);
    // The instance has no tie to packs except the prototype set next, so a cast that succeeded
    // could have done so only by following it.
    Any const heir = internal::class_builder("PackHeir").define().unwrap()();
    internal::object_of(heir)->set_prototype(pack);
    EXPECT_FALSE(Ellipsis_Generic::cast(heir));
    EXPECT_FALSE(Ellipsis<Any>::cast(heir));
    EXPECT_FALSE(Ellipsis_Generic::cast(lazy(heir)));

    // A tuple made otherwise goes on to its prototype, and the argument conversion to the pack from anything does.
    Any const tuple = internal::make_tuple_of({3});
    internal::object_of(tuple)->set_prototype(pack);
    EXPECT_TRUE(same_object(Ellipsis_Generic::cast(tuple).unwrap(), pack));
    EXPECT_TRUE(same_object(Ellipsis<Any>::cast(tuple).unwrap(), pack));
    I_Callable_Generic const length = [](Ellipsis_Generic const& self) { return self.length(); };
    // The number tells two readings apart: a pack gathered from this one argument would have
    // length 1, while the pack behind `heir` has 2.
    EXPECT_EQ(length(heir), 2);
}

TEST(Ellipsis, OfATypeCoercesItsItemsOrAnswersTheCoercionsError)
{
    I_Callable_Generic const sum = [](Ellipsis<Float> const& rest) {
        double total = 0;
        // Items can be read as Float without a check, because a failed coercion becomes the result
        // of the call.
        for (Float const& item : rest)
            total += item.value();
        return total;
    };
    EXPECT_EQ(sum(1.5, 2.5), 4.0);
    EXPECT_EQ(sum(), 0.0);
    EXPECT_THAT(error_message(sum(1.5, "many")), testing::StartsWith("Unable to coerce value 'many' to type"));
    // An Error given as an argument comes back as the same object, not wrapped in a coercion
    // message.
    Error const failure("earlier");
    EXPECT_TRUE(same_object(sum(1.5, failure), failure));
}

TEST(Ellipsis, PacksAreMadeEmptyAndFilledItemByItem)
{
    using internal::assign_ellipsis_item;
    Any const pack = internal::create_ellipsis(Float::getType(), 3);
    ASSERT_TRUE(is<Ellipsis<Float>>(pack));
    // Called again after the assignments, because it reads the slots as they stand at that moment.
    auto const items = [&] { return internal::object_as<internal::object_value_tuple>(pack).copy_items_unsafe(); };
    for (Any const& item : items())
        EXPECT_FALSE(internal::object_of(item));

    Float const given(1.5);
    // With a type, the item is coerced: a Float stays the same object, and Integer 2 becomes Float
    // 2.0. Without one, as for slot 2, the value is stored as it is, even a String in a pack made
    // for Float.
    assign_ellipsis_item(0, pack, given, Float::getType());
    assign_ellipsis_item(1, pack, Integer(2), Float::getType());
    String const kept("any value");
    assign_ellipsis_item(2, pack, kept);
    // A failed coercion throws here and leaves the slot alone, so slot 2 still holds `kept`.
    EXPECT_THROW(assign_ellipsis_item(2, pack, String("many"), Float::getType()), Error);
    EXPECT_TRUE(same_object(items()[0], given));
    EXPECT_EQ(items()[1], Float(2.0));
    EXPECT_TRUE(same_object(items()[2], kept));
}

TEST(Ellipsis, OfATypeTakesOnlyPacksMadeForThatType)
{
    I_Callable_Generic const integers = [](Ellipsis<Integer> const& rest) { return rest; };
    Any const pack = integers(1, 2);
    EXPECT_TRUE(is<Ellipsis<Integer>>(pack));
    // Both integers would fit Any, yet the typed test compares the element type the pack was made
    // for.
    EXPECT_FALSE(is<Ellipsis<Any>>(pack));
    EXPECT_TRUE(is<Ellipsis_Generic>(pack));
}

TEST(Ellipsis, IsAConcreteTupleThatCannotBeMadeFromAnotherValue)
{
    Class_Generic const& pack = Ellipsis_Generic::getClass();
    EXPECT_FALSE(pack.isAbstract());
    EXPECT_FALSE(pack.definedMethod("__tryFrom__").has_value());
    EXPECT_TRUE(Tuple_Generic::getClass().definedMethod("__tryFrom__").has_value());

    Any const made = internal::call_with(pack.definedMethod("make").unwrap(), 1, "two");
    ASSERT_TRUE(is<Ellipsis_Generic>(made)) << made;
    EXPECT_EQ(Ellipsis_Generic::cast(made).unwrap().length(), 2);
}

TEST(Ellipsis, TheTypeOfAnInstantiationTakesEveryPackWhoseItemsAllFit)
{
    I_Callable_Generic const make = Ellipsis_Generic::getClass().definedMethod("make").unwrap();
    // Two ways to the same mask, the native class and the generic class called with a type; both
    // must answer alike for every case.
    Type const integers(Ellipsis<Integer>::getClass());
    Type const called(
        Class_Generic::cast(I_Callable_Generic(Ellipsis_Generic::getClass())(Integer::getType())).unwrap());
    struct Case {
        char const* what;
        Any value;
        bool fits;
    };
    // The items decide, not the element type that the pack was made for; the typed cast asks that.
    for (auto const& [what, value, fits] : {
             Case{"a pack of Any holding 1 and 2", make(1, 2), true},
             {"a pack holding 1 and a text", make(1, "a"), false},
             {"an empty pack", make(), true},
             {"a computed pack", lazy(make(1)), true},
             {"a plain tuple of 1 and 2", internal::make_tuple_of({1, 2}), false},
             {"a number", Integer(1), false},
         }) {
        EXPECT_EQ(integers.matches(value), fits) << what;
        EXPECT_EQ(called.matches(value), fits) << what;
    }
    // The same two integers that the mask accepts are refused here, since `make` does not build a
    // pack for Integer.
    EXPECT_FALSE(is<Ellipsis<Integer>>(make(1, 2)));
    EXPECT_TRUE(Ellipsis_Generic::getType().matches(make(1, "a")));
}
