/*
 * Checks tuples from two sides: through typed C++ handles, and through the classes, methods and
 * properties that scripts reach by name. Most results are compared as text made by shown(), so one
 * expectation covers both the length and the items. Tuples come from typed handles, from calling a
 * class made at run time, or from internal::make_tuple_of where a test needs unusual items or the
 * object behind the handle. The last two tests leave real tuples aside and use classes made at run
 * time, whose length getter can answer a wrong value.
 */
#include "zelk/collections/Tuple.h"
#include "tests/zelk/collections/script_collections.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/None.h"
#include "zelk/types/WeakRef.h"

namespace zelk::test {
namespace {

/// The class Tuple<Ts...>, as scripts reach it.
template <class... Ts>
Class_Generic tuple_class()
{
    // Calling the generic class with types gives the instantiated class, and the unchecked cast
    // takes that answer as a class without testing it. An empty pack makes the call with no types,
    // which is how the tests get the class of the empty tuple.
    return internal::unchecked_cast<Class_Generic>(Tuple_Generic::getClass()(Ts::getType()...));
}

// Asks the class alone, through its Type, so no instance has to be made.
bool is_immutable(Class_Generic const& type)
{
    return Type(type).conformsTo(I_Immutable::getClass());
}

TEST(TupleClass, AnInstantiationIsImmutableOnlyWhenEachPlaceIs)
{
    EXPECT_TRUE(is_immutable(tuple_class<Integer, String>()));
    EXPECT_TRUE(is_immutable(tuple_class<None>()));
    // With no places there is nothing that could be mutable, so the empty tuple counts as
    // immutable.
    EXPECT_TRUE(is_immutable(tuple_class<>()));
    EXPECT_FALSE(is_immutable(tuple_class<List<Any>>()));
    // One mutable place is enough to lose the interface, although Integer alone would keep it.
    EXPECT_FALSE(is_immutable(tuple_class<Integer, List<Any>>()));
    EXPECT_TRUE(is_immutable(Tuple<Integer>::getClass()));
}

TEST(TupleClass, CallingAClassOrMakeGivesATupleOfTheArguments)
{
    // The types given to the class do not bind this call: a class of two places takes three
    // integers, keeps all of them and turns none into a String.
    EXPECT_EQ(shown(tuple_class<Integer, String>()(1, 2, 3)), "[1,2,3]");
    EXPECT_EQ(shown(tuple_class<>()()), "[]");
    // The class without types is stricter than the one above: it can be called only without
    // arguments, so a single 1 is a failed call and not a tuple of one item.
    EXPECT_THAT(error_message(tuple_class<>()(1)), testing::HasSubstr("Unable to call function"));

    // The empty tuple serves only as the receiver; the items come from the arguments.
    EXPECT_EQ(shown(call_method(Tuple<>(), "make", 1, false)), "[1,false]");
    EXPECT_EQ(shown(call_method(Tuple<>(), "make")), "[]");
    EXPECT_TRUE(Tuple_Generic::cast(call_method(Tuple<>(), "make", 1)));

    EXPECT_EQ(shown(Tuple_Generic::make(List<Any>{1, String("a")})), "[1,'a']");
    EXPECT_EQ(Tuple_Generic::make(List<Any>()).unwrap().length(), 0);
    // An Error among the steps ends the building. The 1 read before it is dropped, and the answer
    // is the Error itself, not a tuple that holds it.
    EXPECT_EQ(error_message(Tuple_Generic::make(
                  internal::unchecked_cast<I_Iterable<Any>>(scripted_iterable({1, Error("broken")})))),
              "broken");
}

TEST(TupleClass, PositionalTypesMatchByLengthAndPlace)
{
    Tuple<Integer> const one(1);
    Tuple<Integer, Integer> const two(1, 2);
    Tuple<String> const text(String("a"));
    Tuple<> const none;
    // Each row gives a type, a value and whether they match. The typed handle's type and the class
    // made at run time must both refuse a wrong item type, while the generic type takes tuples of
    // zero or two items but still refuses a List. Only the first row spells std::tuple, because
    // the element type of the braced list is deduced from it.
    for (auto [type, tuple, matches] : {std::tuple{Tuple<Integer>::getType(), Any(one), true},
                                        {Tuple<Integer>::getType(), Any(two), false},
                                        {Tuple<Integer>::getType(), Any(text), false},
                                        {Type(tuple_class<Integer>()), Any(one), true},
                                        {Type(tuple_class<Integer>()), Any(text), false},
                                        {Type(tuple_class<>()), Any(none), true},
                                        {Type(tuple_class<>()), Any(one), false},
                                        {Tuple_Generic::getType(), Any(none), true},
                                        {Tuple_Generic::getType(), Any(two), true},
                                        {Tuple_Generic::getType(), Any(List<Any>{1}), false}})
        EXPECT_EQ(type.matches(tuple), matches) << type.name() << " " << shown(tuple);
}

TEST(TupleClass, ReadsItsItemsThroughTheSequenceMembers)
{
    Tuple<Integer, String> const pair(7, String("x"));
    EXPECT_EQ(pair.at<0>().value(), 7);
    // The unchecked cast lets a tuple of a String pass as Tuple<Integer>. The mismatch shows only
    // when the item is read, and then as an exception, not as a value of the wrong type.
    auto const wrong = internal::unchecked_cast<Tuple<Integer>>(Any(Tuple<String>(String("a"))));
    EXPECT_THROW(wrong.at<0>(), internal::bad_option_access);
    // A negative index counts from the end: -1 + 2 gives place 1, which holds 'x'.
    EXPECT_EQ(call_method(pair, "at", -1).unwrap(), String("x"));
    EXPECT_EQ(call_method(pair, "atOr", 5, 9).unwrap(), 9);
    // Out of range, the index is named as counted from the start.
    auto& object = internal::object_as<internal::object_value_tuple>(pair);
    // With two items, -3 becomes -3 + 2 = -1 and -5 becomes -3, while 2 is not negative and is
    // reported as given. Reading and writing follow the same rule.
    for (auto const& [answer, message] : {
             std::pair{call_method(pair, "at", -3), "Index out of range: -1."},
             {call_method(pair, "at", 2), "Index out of range: 2."},
             {Any(object.at(-5)), "Index out of range: -3."},
             {Any(object.set(2, 1)), "Index out of range: 2."},
             {Any(object.set(-3, 1)), "Index out of range: -1."},
         })
        EXPECT_EQ(error_message(answer), message);
    // The refused writes above must have left both items as they were.
    EXPECT_EQ(shown(pair), "[7,'x']");
    EXPECT_EQ(pair.propertyValue("__length__"), 2);
    Any const copy = call_method(pair, "clone").unwrap();
    EXPECT_FALSE(same_object(copy, pair));
    EXPECT_EQ(shown(copy), "[7,'x']");
    // The untyped cast reaches the tuple through a lazy value and through a weak reference; an
    // empty value gives nothing.
    EXPECT_TRUE(Tuple_Generic::cast(lazy(pair)));
    EXPECT_TRUE(Tuple_Generic::cast(WeakRef<Tuple_Generic>(pair).resolve()));
    EXPECT_FALSE(Tuple_Generic::cast(Any()));
}

TEST(TupleClass, OnlyTheUntypedCastAndItsTypeGoOnToAPrototype)
{
    Tuple<Integer> const one(1);
    Any const heir = class_builder("TupleHeir").define().unwrap()();
    // The heir's own class has nothing to do with tuples, so any match below can come only through
    // this prototype.
    internal::object_of(heir)->set_prototype(one);
    EXPECT_TRUE(same_object(Tuple_Generic::cast(heir).unwrap(), one));
    EXPECT_TRUE(Tuple_Generic::getType().matches(heir));
    EXPECT_FALSE(Tuple<Integer>::getType().matches(heir));
    EXPECT_TRUE(Tuple<Integer>::getType().matches(one));
    EXPECT_TRUE(I_Tuple_Generic::getType().matches(heir));
    // The typed cast stops at the heir, although its prototype would match: the same cast succeeds
    // below when given `one` itself or a lazy value of it.
    EXPECT_FALSE(Tuple<Integer>::cast(heir));
    EXPECT_FALSE((Tuple<Integer, Integer>::cast(heir)));
    EXPECT_TRUE(same_object(Tuple<Integer>::cast(one).unwrap(), one));
    EXPECT_TRUE(same_object(Tuple<Integer>::cast(lazy(one)).unwrap(), one));
}

TEST(TupleClass, ItsElementTypeAsksTheItemsForTheirClassesWhileUnlocked)
{
    // Declared before the class because the getter refers to it, and filled later because its item
    // is an instance of that class.
    Any tuple;
    int asked = 0;
    auto const presenting = class_builder("PresentsAsText")
                                .properties(property("__class__").getter([&](Any const&) {
                                    // The getter reads the very tuple whose element type is being
                                    // worked out, so a lock held by elements_type() while it asks
                                    // could block here. It adds the length, 1, so `asked` is 1
                                    // after a single question.
                                    asked += int(internal::object_as<internal::object_value_tuple>(tuple).length());
                                    return String::getClass();
                                }))
                                .define()
                                .unwrap();
    tuple = internal::make_tuple_of({presenting()});
    Type const type = internal::object_as<internal::object_value_tuple>(tuple).elements_type();
    EXPECT_EQ(asked, 1);
    // The item passes for a String because of the class it presents, so the element type takes
    // text and refuses 5.
    EXPECT_TRUE(type.matches(String("text")));
    EXPECT_FALSE(type.matches(5));
    // Locals go in reverse order, so `tuple` would outlive `asked`. Emptying it here lets the item
    // go while all that the getter refers to still exists.
    tuple = {};
}

TEST(TupleClass, ATupleIgnoresTheFrozenFlag)
{
    Any const tuple = internal::make_tuple_of({1, 2});
    Any const other = internal::make_tuple_of({3, 4});
    internal::object_of(tuple)->freeze();
    auto& object = internal::object_as<internal::object_value_tuple>(tuple);
    EXPECT_TRUE(object.set(0, 9).has_value());
    // The swap exchanges items, not objects: after the write the frozen tuple holds [9,2], then it
    // takes [3,4] and `other` gets [9,2].
    EXPECT_FALSE(object.swap(internal::object_as<internal::object_value_tuple>(other)).is_error());
    EXPECT_EQ(shown(tuple), "[3,4]");
    EXPECT_EQ(shown(other), "[9,2]");
}

TEST(TupleClass, LoadsItsExternalItemsWhenTheyAreRead)
{
    int loads = 0;
    Any const unloadable = Error("unloadable");
    auto const loader = class_builder("TupleLoader")
                            .methods(method("loadObject",
                                            [&loads, &unloadable](Any const&, int64_t index) -> Any {
                                                // Counting the calls shows whether an item was kept
                                                // after its first load or loaded again.
                                                ++loads;
                                                if (index == -2)
                                                    return internal::make_weak_ref(unloadable);
                                                return index < 0 ? unloadable : Any(Integer(index));
                                            }))
                            .define()
                            .unwrap();
    Any const owner = I_Callable_Generic(loader)();
    auto const external = [&owner](int64_t index) {
        return Any(internal::adopt(new internal::object_value_external(owner, index, false)));
    };
    auto const tuple = internal::unchecked_cast<Tuple_Generic>(internal::make_tuple_of({1, external(5)}));
    // The loaded 5 takes the place of the placeholder, so showing the tuple afterwards loads
    // nothing and the count stays 1.
    EXPECT_EQ(call_method(tuple, "at", 1).unwrap(), 5);
    EXPECT_EQ(shown(tuple), "[1,5]");
    EXPECT_EQ(loads, 1);

    auto const failing = internal::unchecked_cast<Tuple_Generic>(internal::make_tuple_of({external(-1)}));
    // A failed load leaves the placeholder in place, so each of these two reads loads again and
    // the count goes from 1 to 3.
    EXPECT_EQ(error_message(call_method(failing, "at", 0)), "unloadable");
    EXPECT_EQ(error_message(call_method(failing, "at", 0)), "unloadable");
    // An Error that the load points to is not kept in place of the placeholder either.
    auto const pointing = internal::unchecked_cast<Tuple_Generic>(internal::make_tuple_of({external(-2)}));
    EXPECT_EQ(error_message(call_method(pointing, "at", 0)), "unloadable");
    // For atOr a failed load is like a missing item, so the fallback is the answer.
    EXPECT_EQ(call_method(pointing, "atOr", 0, 7).unwrap(), 7);
    // One load for the good item, two for the failing one and two for the one that points to an
    // Error.
    EXPECT_EQ(loads, 5);
}

TEST(TupleInterface, AnInstanceIsMeasuredByItsClassGetterWhichMustGiveAnInteger)
{
    Any answer;
    // The getter answers whatever `answer` holds when it is called, so one instance serves every
    // case below.
    auto const measured = answering_class("MeasuredTuple", "__length__", answer);
    auto const tuple = internal::unchecked_cast<I_Tuple_Generic>(measured());
    for (auto const& [given, length] : {std::pair{Any(2), int64_t(2)}, {Any(0), int64_t(0)}}) {
        answer = given;
        EXPECT_EQ(tuple.length(), length);
        EXPECT_EQ(tuple.isEmpty(), length == 0);
    }
    // Even a lazy 2 is refused: the getter's answer must already be an Integer. isEmpty() depends
    // on the same length and so fails in the same way.
    for (Any const& given : {Any(String("two")), Any(Error("no length")), lazy(2), Any()}) {
        answer = given;
        EXPECT_EQ(bad_option_message([&] { (void)tuple.length(); }), "[Option<Integer>] Bad option access.")
            << shown(given);
        EXPECT_EQ(bad_option_message([&] { (void)tuple.isEmpty(); }), "[Option<Integer>] Bad option access.")
            << shown(given);
    }

    // An instance with a property of its own is read by the property, whose failure is its Error.
    Any const own = measured();
    ASSERT_TRUE(insert_property_value(own, "__length__", String("two")).has_value());
    EXPECT_THROW((void)internal::unchecked_cast<I_Tuple_Generic>(own).length(), Error);
    // A value without such a length counts as empty and does not throw.
    EXPECT_EQ(internal::unchecked_cast<I_Tuple_Generic>(Any(5)).length(), 0);
    EXPECT_TRUE(internal::unchecked_cast<I_Tuple_Generic>(Any(5)).isEmpty());
}

TEST(TupleInterface, ThePerPositionCheckAnswersTheErrorOfALengthThatIsNoInteger)
{
    // Shared, so that the getter's copy of the pointer sees each new answer assigned below.
    auto answer = std::make_shared<Any>();
    using Pair = I_Tuple<Integer, String>;
    // No length given below is 2, so what `at` and `atOr` answer is not what is tested here.
    auto const none = [](Any const&) { return Any(); };
    Any const tuple =
        class_builder("MeasuredPair")
            .extends(Pair::getClass())
            .override_methods<I_Sequence_Generic>(method("at", none), method("atOr", none))
            .override_properties<I_Sequence_Generic>(property("__length__", [answer](Any const&) { return *answer; }))
            .define()
            .unwrap()();
    for (Any const& given : {Any(String("two")), Any(Error("no length"))}) {
        *answer = given;
        // The predicate hands the failure on as an Error, while matches() turns the same failure
        // into a plain false.
        EXPECT_TRUE(Pair::getType().predicate()(tuple).is_error()) << shown(given);
        EXPECT_FALSE(Pair::getType().matches(tuple)) << shown(given);
    }
    *answer = 3;
    // Three is a proper length, only not that of a pair, so the answer is false and not an Error.
    EXPECT_EQ(Pair::getType().predicate()(tuple), false);
}

} // namespace
} // namespace zelk::test
