/*
 * Checks how collections are walked, searched, collected, sorted, typed and cast, using built-in
 * containers next to classes assembled at run time with class_builder. Many tests lay out their
 * cases as a table, run one loop over it and stream or trace the case, so that a failure names the
 * row it came from. Failures are mostly read as values through error_message, while unwrap stands
 * where success is a precondition of the step. A copied handle shares its object: a const list can
 * still be appended to, and a scripted sequence or closure holding a copy of it sees the change.
 * The tests share no state with one another.
 */
#include "tests/zelk/collections/script_collections.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/Range.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/ByteArray.h"

#include <functional>
#include <optional>
#include <random>

namespace zelk::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// An instance of a class derived from List<Integer>, allocated without its constructor and so without its items.
Any hollow_list()
{
    // The object still has to count as a list, because collector_of unwraps its cast to
    // List_Generic. If that cast failed, the tests built on it would stop there and never reach
    // the operations they are about.
    return class_builder("HollowList")
        .extends<List<Integer>>()
        .override_methods<List_Generic>(method("swap", [](Any const&, Any const&) {}))
        .define()
        .unwrap()
        .allocateInstance()
        .unwrap();
}

/// An iterable of Integers whose "collect" answers `list`.
Any collector_of(Any const& list)
{
    // The closure holds its own handle to the list, so each "collect" answers the very same
    // object, which the same_object checks further down rely on. "iter" answers an empty handle,
    // so a useful answer can come only by way of "collect".
    return class_builder("Collector")
        .extends<I_Iterable<Integer>>()
        .override_methods<I_Iterable_Generic>(
            method("iter", [](Any const&) { return Any(); }),
            method("collect", [=](Any const&) { return List_Generic::cast(list).unwrap(); }))
        .define()
        .unwrap()();
}

// Gathers the numbers that a range loop delivers. An element that is no Integer makes the unwrap
// fail and is not skipped. Because a loop can end without reporting why, a vector shorter than the
// source is how the callers see that a walk stopped early.
template <class Iterable>
std::vector<int64_t> walked(Iterable const& iterable)
{
    std::vector<int64_t> numbers;
    for (Any const& element : iterable)
        numbers.push_back(Integer::cast(element).unwrap().value());
    return numbers;
}

TEST(Iterable, EveryKindIsWalkedCollectedAndSearchedAlike)
{
    // The values 98, 97, 99 are the codes of "bac", so one set of expectations fits the numbers,
    // the text and the bytes. They are in neither rising nor falling order, so the plain, reversed
    // and sorted results all differ from one another. The set is expected to keep the order in
    // which it was given its items.
    I_Iterable_Generic const iterables[] = {
        List<Integer>{98, 97, 99},          Tuple<Integer, Integer, Integer>(98, 97, 99),
        I_Set<Integer>{98, 97, 99},         String("bac"),
        ByteArray(std::string_view("bac")), scripted_iterable({98, 97, 99}),
    };
    for (auto const& iterable : iterables) {
        SCOPED_TRACE(shown(iterable));
        EXPECT_THAT(walked(iterable), ElementsAre(98, 97, 99));
        // An iterator can be looped over just like the iterable it came from.
        EXPECT_THAT(walked(iterable.iter()), ElementsAre(98, 97, 99));
        EXPECT_THAT(walked(iterable.collect().unwrap()), ElementsAre(98, 97, 99));
        EXPECT_THAT(walked(iterable.collectReversed().unwrap()), ElementsAre(99, 97, 98));
        EXPECT_THAT(walked(iterable.collectSorted().unwrap()), ElementsAre(97, 98, 99));
        EXPECT_TRUE(iterable.contains(97).unwrap());
        // A text or a byte array looks for the low bits of the value.
        bool const holdsUnits = is<String>(iterable) || is<ByteArray>(iterable);
        // 97 + 65536 is 65633, whose low 8 bits and low 16 bits are both 97. Bytes and text
        // therefore find it, while the containers of whole Integers compare the full value and do
        // not.
        EXPECT_EQ(iterable.contains(97 + 65536).unwrap(), holdsUnits);
        EXPECT_TRUE(iterable.any([](int64_t number) { return number == 99; }).unwrap());
        // {98, 97} is a prefix of the source, so the longer source ranks higher and the answer is
        // 1. Against {98, 98} the second place decides, 97 being less than 98, and the length no
        // longer matters, which gives -1.
        EXPECT_EQ(iterable.compareElements(List<Integer>{98, 97}).unwrap(), 1);
        EXPECT_EQ(iterable.compareElements(List<Integer>{98, 98}).unwrap(), -1);
        EXPECT_EQ(iterable.compareElements(iterable).unwrap(), 0);
    }
}

TEST(Iterable, ATextOrAByteArrayLooksForTheLowBitsOfAnIntegerWithoutARangeTest)
{
    String const text("bac");
    ByteArray const bytes(std::string_view("bac"));
    struct Case {
        I_Iterable_Generic iterable;
        Any item;
        bool found;
    };
    // A byte keeps 8 bits: 353 is 256 + 97 and -159 is 97 - 256, so both find 'a', while 356 is
    // 256 + 100 and 'd' is not there. A text unit keeps 16 bits, so 353 stays 353 and is missed,
    // while 97 - 65536 and 97 + 131072 both come down to 97. A String item is looked for as a run
    // of characters, so "ac" is found in "bac" and "ca" is not.
    for (auto const& [iterable, item, found] : {
             Case{bytes, 353, true},
             {bytes, -159, true},
             {bytes, 356, false},
             {text, 353, false},
             {text, 97 - 65536, true},
             {text, lazy(97 + 131072), true},
             {text, String("ac"), true},
             {text, String("ca"), false},
         })
        EXPECT_EQ(iterable.contains(item).unwrap(), found) << shown(iterable) << " " << shown(item);
}

TEST(Iterable, ALoopEndsSilentlyAtAFailureThatEverythingElseReports)
{
    // The Error sits between 2 and 3, so an operation that needs the 3 has to pass it first.
    auto const failing = scripted_iterable({1, 2, Error("broken"), 3});
    EXPECT_THAT(walked(failing), ElementsAre(1, 2));

    List<Integer> const list{7};
    // Each operation is given arguments that force it as far as the third element: 3 comes after
    // the Error, the predicate is never satisfied, and {1, 2, 3} equals the source in its first
    // two places. An argument that settled the answer earlier, such as contains(1), would not show
    // whether the failure is reported.
    for (Any const& result :
         {Any(failing.contains(3)), Any(failing.collect()), Any(failing.collectSorted()),
          Any(failing.any([](Any const&) { return false; })), Any(failing.compareElements(List<Integer>{1, 2, 3})),
          Any(I_MutableSequence_Generic(list).extend(failing))})
        EXPECT_EQ(error_message(result), "broken");
    // Extending a List with a failing source adds nothing, not even the 1 and 2 that came before
    // the failure.
    EXPECT_THAT(walked(list), ElementsAre(7));

    // Here the source itself does not fail. It delivers a value that cannot be an Integer, and the
    // loop ends there just as silently.
    auto const mixed = scripted_iterable({1, List<Any>()});
    EXPECT_THAT(walked(mixed), ElementsAre(1));
    EXPECT_EQ(error_message(mixed.collect()), "[I_Iterable<Integer>::collect] Invalid item: <List<Any> []>.");
    // An element that the element type refuses is reported too, and not taken for the end.
    EXPECT_THAT(error_message(mixed.contains(5)),
                testing::StartsWith("Unable to coerce value '<List<Any> []>' to type"));
    // The message names collect even though any was called, whereas contains reports the coercion
    // failure itself. The texts differ by operation, so one cannot be swapped for another.
    EXPECT_EQ(error_message(mixed.any([](Any const&) { return false; })),
              "[I_Iterable<Integer>::collect] Invalid item: <List<Any> []>.");
    // List checks the items against its own element type and reports under its own name. As with
    // the failing source, the list is left with just its 7.
    EXPECT_EQ(error_message(I_MutableSequence_Generic(list).extend(mixed)),
              "[List::extend] The object's type isn't match to list: <List<Any> []>.");
    EXPECT_THAT(walked(list), ElementsAre(7));

    // A default extend keeps what it had added before the failure.
    List<Integer> const storage{7};
    EXPECT_EQ(error_message(scripted_sequence(storage).extend(failing)), "broken");
    EXPECT_THAT(walked(storage), ElementsAre(7, 1, 2));
}

TEST(Iterable, ALoopEndsAtAnElementInWhichTheCastOfAnErrorFindsOneButNotInAComputedValue)
{
    // The Error lies three instances deep, so finding it takes a cast that follows the whole chain
    // of prototypes and does not stop at the first one.
    Any const behind = instance_over(instance_over(instance_over(Error("behind"))));
    Error const held("held");
    // The cases below mean something only if the cast really does find the Error, so the test
    // stops here if it does not.
    ASSERT_TRUE(Error::cast(behind).has_value());
    struct Case {
        Any element;
        std::vector<std::string> delivered;
        char const* outcome;
    };
    // The outcome column tells an ordinary end from a failure. A StopIteration behind an instance
    // ends the loop with no error text, while an Error found behind an instance or a weak
    // reference becomes the outcome. In the lazy row the loop runs to the end and delivers 4 as
    // well.
    for (auto const& [element, delivered, outcome] : {
             Case{behind, {"1", "2"}, "behind"},
             {internal::make_weak_ref(held), {"1", "2"}, "held"},
             {instance_over(StopIteration()), {"1", "2"}, ""},
             // What a computed value gives is not looked at: the element type decides.
             {lazy(Error("later")), {"1", "2", "later", "4"}, ""},
         }) {
        // Both element types let any of these values through, so the end of the loop cannot be put
        // down to a type that refused the element.
        for (Type const& type : {Any::getType(), Untyped::getType()}) {
            std::vector<std::string> walked;
            // The cursor is driven by hand because a range loop would hide the outcome. Once
            // ended() is true, outcome() tells whether the source was used up or an Error stopped
            // it.
            internal::iterator_iterable cursor(type, scripted_iterable({1, 2, element, 4}));
            for (; !cursor.ended(); ++cursor)
                walked.push_back(shown(*cursor));
            EXPECT_EQ(walked, delivered) << shown(element);
            EXPECT_EQ(cursor.outcome().is_error() ? error_message(cursor.outcome()) : "", outcome) << shown(element);
        }
    }
    // A loop of Integers reports the Error too, not the element that it could not make an Integer.
    EXPECT_EQ(error_message(scripted_iterable({1, 2, behind, 4}).collect()), "behind");
}

TEST(Iterable, ALoopEndsAtACoercionThatAnswersAValueOverAnError)
{
    // The class makes of anything an instance of its own whose prototype is an Error: the element type takes it, and
    // the cast of an Error finds the Error in it.
    auto const shell = class_builder("Shell")
                           .methods(method("__tryFrom__",
                                           [](Any const&, Class_Generic const& target) {
                                               // Calling the class makes a plain instance, and the
                                               // Error is then put behind it as its prototype. The
                                               // value handed back is thus not an Error itself but
                                               // leads to one.
                                               Any made = I_Callable_Generic(target)();
                                               internal::object_of(made)->set_prototype(Error("hollow"));
                                               return made;
                                           })
                                        .independent())
                           .define()
                           .unwrap();
    Type const type(shell);
    // Proves that the coerced value satisfies the type. Without this, the early end below could
    // just as well come from the type turning the element away.
    ASSERT_TRUE(type.matches(coerce(1, type).unwrap()));
    // The items are plain Integers, so each must go through __tryFrom__ to become an element. The
    // cursor fetches its first element while it is being constructed, which is why it has already
    // ended before any increment.
    internal::iterator_iterable cursor(type, List<Any>{1, 2});
    EXPECT_TRUE(cursor.ended());
    EXPECT_EQ(error_message(cursor.outcome()), "hollow");
}

TEST(Iterable, ALoopAsksThePredicateThatItsElementTypeHadAtTheStart)
{
    I_Callable<Boolean> const numbers = [](Any const& value) { return Integer::cast(value).has_value(); };
    I_Callable<Boolean> const nothing = [](Any const&) { return false; };
    // This type is defined by its predicate alone, so replacing the predicate changes what the
    // type accepts.
    Type const type(numbers);
    std::vector<Any> delivered;
    internal::iterator_iterable cursor(type, List<Any>{1, 2, 3});
    for (; !cursor.ended(); ++cursor) {
        delivered.push_back(*cursor);
        // Swaps the predicate for one that refuses everything while the loop is running. If the
        // cursor read the slot afresh for each element, 2 would be refused and only 1 delivered.
        internal::set_slot_value(type, Type::$_predicate.index, nothing);
    }
    EXPECT_THAT(delivered, ElementsAre(1, 2, 3));
    EXPECT_FALSE(cursor.outcome().is_error());
    // Confirms that the swap took effect on the type itself, so the three delivered items do show
    // that the loop held on to the earlier predicate.
    EXPECT_FALSE(type.matches(1));
}

TEST(Iterable, CollectReversedLeavesTheSourceAsItIs)
{
    List<Integer> const storage{1, 2, 3};
    // The same storage is reached once as a List and once through a scripted sequence. Reversing
    // in place in either case would show up in storage as 3, 2, 1.
    for (I_Iterable_Generic const& source :
         {I_Iterable_Generic(storage), I_Iterable_Generic(scripted_sequence(storage))}) {
        EXPECT_THAT(walked(source.collectReversed().unwrap()), ElementsAre(3, 2, 1));
        // The call by name has to give the same result as the C++ method, since the two are
        // separate ways in.
        EXPECT_THAT(walked(List_Generic::cast(call_method(source, "collectReversed")).unwrap()), ElementsAre(3, 2, 1));
        EXPECT_THAT(walked(storage), ElementsAre(1, 2, 3));
    }

    // What the collect answers is reversed only when it holds a list of its own; else it is the answer as it is.
    Any const hollow = hollow_list();
    Any const collector = collector_of(hollow);
    // Compares identity, not content: the hollow list has to come back as the very object that
    // "collect" answered. Reversing and plain collecting pass it on, while sorting needs the items
    // and answers an Error.
    EXPECT_TRUE(same_object(call_method(collector, "collectReversed"), hollow))
        << call_method(collector, "collectReversed");
    EXPECT_TRUE(same_object(I_Iterable<Integer>::cast(collector).unwrap().collect(), hollow));
    EXPECT_EQ(error_message(call_method(collector, "collectSorted")),
              "[I_Iterable::collectSorted] Unable to collect items.");
}

TEST(Iterable, WhatCannotBeCollectedIsNamedByTheOperationThatAsked)
{
    // std::function gives the four generic lambdas one type, so that a single loop can run them
    // over each value.
    std::function<Any(I_Iterable_Generic const&)> const collections[] = {
        [](auto const& it) { return it.collect(); },
        [](auto const& it) { return it.collectOnly(Integer::getType()); },
        [](auto const& it) { return it.collectSorted(); },
        [](auto const& it) { return it.collectReversed(); },
    };
    // Runs parallel to the array above and holds the name each operation reports. collectOnly and
    // collectSorted report themselves as "collect", and only collectReversed uses its own name.
    char const* const names[] = {"collect", "collect", "collect", "collectReversed"};
    // An empty handle fills its placeholder with no text.
    for (auto const& [value, shownAs] : {std::pair{Any(Integer(5)), "5"}, {Any(), ""}}) {
        // The unchecked cast makes an iterable handle over a value that is not iterable, which an
        // ordinary cast would refuse. Only in this way do the operations meet the bad object and
        // have to report it themselves.
        auto const iterable = internal::unchecked_cast<I_Iterable_Generic>(value);
        for (size_t index = 0; index < std::size(collections); ++index) {
            EXPECT_EQ(error_message(collections[index](iterable)),
                      std::string("[I_Iterable_Generic::") + names[index] + "] Invalid object: " + shownAs + ".")
                << names[index] << " of " << shownAs;
        }
    }

    // A collection whose collect answers a list without items of its own.
    auto const collector = I_Iterable<Integer>::cast(collector_of(hollow_list())).unwrap();
    // The cast to an iterable succeeds, since the class does extend the interface. The refusal
    // therefore comes from the consumer, and the List and the tuple each word it in their own way.
    EXPECT_EQ(error_message(List<Integer>().extend(collector)), "[List::extend] Invalid argument: <Collector>.");
    EXPECT_EQ(error_message(Tuple_Generic::make(I_Iterable<Any>::cast(collector).unwrap())),
              "Unable to collect items from: <Collector>.");
}

TEST(Iterable, ALoopLoadsThePlaceholdersOfAListAndTheInterfacesEndsAtOneThatFails)
{
    // Stands in for a source of objects loaded on demand: an index from 0 up loads as that number,
    // and a negative one fails to load.
    auto const loader = class_builder("IterableLoader")
                            .methods(method(
                                "loadObject",
                                +[](Any const&, int64_t index) -> Any {
                                    return index < 0 ? Any(Error("unloadable")) : Any(Integer(index));
                                }))
                            .define()
                            .unwrap();
    Any const owner = I_Callable_Generic(loader)();
    List<Any> const list{1};
    // These two items are placeholders that hold only the owner and an index. Index 5 loads as the
    // Integer 5, and index -1 gives the Error. The 3 appended after them shows whether a loop
    // carries on past the failure.
    list.append(internal::adopt(new internal::object_value_external(owner, 5, false)));
    list.append(internal::adopt(new internal::object_value_external(owner, -1, false)));
    list.append(3);

    // Seen through the interface, the Error from index -1 ends the walk, so 3 is never reached.
    EXPECT_THAT(walked(I_Iterable_Generic(list)), ElementsAre(1, 5));
    // The list's own loop visits what failed to load as its Error, and goes on.
    std::vector<std::string> seen;
    for (Any const& item : list)
        seen.push_back(shown(item));
    EXPECT_THAT(seen, ElementsAre("1", "5", "unloadable", "3"));
}

TEST(Iterable, ALoopOverAListSeesASnapshot)
{
    List<Integer> const list{1, 2};
    // Without a snapshot, each pass would add another item ahead of the loop and it would not end.
    // With it, the loop sees just the first 1 and 2 and appends each of them once.
    for (Integer const& number : list)
        list.append(number);
    EXPECT_THAT(walked(list), ElementsAre(1, 2, 1, 2));
}

TEST(Iterable, CollectOnlyFiltersAContainerAndRefusesAnInstance)
{
    // A List drops what does not fit, so "a" disappears and 1 and 2 stay in order. The scripted
    // iterable below does not filter: its Integer is taken as something to convert to String, and
    // the failure is reported.
    EXPECT_EQ(shown(List<Any>{1, "a", 2}.collectOnly(Integer::getType())), "[1,2]");
    EXPECT_EQ(error_message(scripted_iterable({1}).collectOnly(String::getType())),
              "[I_Iterable<Integer>::collect] Unable to convert from 'Integer' to 'String'.");
}

TEST(Iterable, SortsByComparatorAndByPropertyAndSurvivesARandomComparator)
{
    List<Integer> const numbers{2, 3, 1};
    // The sign of the result decides the order: b - a is negative when a is the larger, which puts
    // larger numbers first.
    EXPECT_EQ(shown(call_method(numbers, "collectSorted", I_Callable<Integer>([](int a, int b) { return b - a; }))),
              "[3,2,1]");
    List<Error> const errors{Error("b"), Error("a")};
    // A string in place of a comparator names the property to sort by. The message "a" sorts
    // before "b", so the second Error comes first, and same_object shows that the items are moved
    // as they are and not copied.
    auto const sorted = List<Error>::cast(call_method(errors, "collectSorted", "$message")).unwrap();
    EXPECT_TRUE(same_object(sorted.I_Sequence_Generic::at(0), errors.I_Sequence_Generic::at(1)));

    List<Integer> const many;
    for (int number = 0; number < 300; ++number)
        many.append(Integer(number));
    std::minstd_rand random;
    // The comparator answers -1, 0 or 1 at random, so it may contradict itself even for the same
    // pair. std::sort has undefined behaviour with such an ordering, so the sort has to cope by
    // other means. The order of the result is not predictable; what is checked is that no item is
    // lost or doubled, because sorting it again must give 0 to 299.
    auto const shuffled = many.collectSorted([&random](int, int) { return int(random() % 3) - 1; }).unwrap();
    EXPECT_EQ(shuffled.collectSorted().unwrap(), many);
}

TEST(Iterable, PlacesWhatTheComparatorCannotOrderByTheObjectIdsOfTheItems)
{
    // Weak references made in the reverse order of their targets: the ids are those of the targets.
    std::vector<Any> targets;
    // The vector keeps the targets alive for the whole test, since the items hold them only
    // weakly.
    for (int count = 0; count < 8; ++count)
        targets.push_back(List<Any>());
    List<Any> items;
    // Adding the references in reverse makes their own order of creation run against that of the
    // targets. Sorting by the ids of the references themselves would then be unlikely to match the
    // expected order.
    for (auto target = targets.rbegin(); target != targets.rend(); ++target)
        items.append(internal::make_weak_ref(*target)).unwrap();
    auto const ids = [](I_Iterable_Generic const& sorted) {
        std::vector<int64_t> found;
        for (Any const& item : sorted)
            found.push_back(object_id(item));
        return found;
    };
    // The ids are sorted here and not taken in order of creation, so the test does not assume that
    // later objects have larger ids.
    std::vector<int64_t> expected;
    for (Any const& target : targets)
        expected.push_back(object_id(target));
    std::ranges::sort(expected);

    // Two ways of having no order lead to the same result: a comparator that answers an Error, and
    // a property name that the items cannot be read by.
    EXPECT_EQ(
        ids(items.collectSorted([](Any const&, Any const&) -> Result<Integer> { return Error("none"); }).unwrap()),
        expected);
    EXPECT_EQ(ids(List_Generic::cast(call_method(items, "collectSorted", "unreadable")).unwrap()), expected);
}

TEST(Iterable, TheElementTypeIsTheMostSpecificOfTheParents)
{
    // Answers the result of define() without unwrapping it, because the last check in this test
    // expects the definition to fail.
    auto const define = [](Class_Generic const& first, Class_Generic const& second) {
        return class_builder("Both")
            .extends(first)
            .extends(second)
            .override_methods<I_Iterable_Generic>(method("iter", [](Any const&) { return List<Any>().iter(); }))
            .define();
    };
    // Integer is the narrower of the two element types and is named second, so picking the first
    // parent's type would give Any.
    auto const both = define(I_Iterable<Any>::getClass(), I_Iterable<Integer>::getClass()).unwrap();
    EXPECT_EQ(I_Iterable_Generic::cast(both()).unwrap().elementsType(), Integer::getType());

    // The getter carries the type: it answers it whatever its arguments, up to the most a call may have.
    I_Callable_Generic const getter = both.definedProperty(I_Iterable_Generic::$$elementsType).unwrap().getter();
    EXPECT_EQ(getter(), Integer::getType());
    // both() and the numbers 2 to 11 make 11 arguments, which is the most that passes. One more
    // makes 12 and is refused.
    EXPECT_EQ(getter(both(), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), Integer::getType());
    EXPECT_THAT(error_message(getter(both(), 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)), HasSubstr("with 12 arguments"));
    // A clone of the getter counts as the same callable. A constant callable that gives the same
    // answer does not, so equality rests on more than the value returned.
    EXPECT_TRUE(is_same(getter, internal::object_as<internal::object_value_callable>(getter).clone()));
    EXPECT_FALSE(is_same(getter, I_Callable_Generic(internal::make_constant_callable(Integer::getType()))));
    EXPECT_EQ(getter.signature().toString(), String("( self: Both ) -> Type"));
    // Neither String nor Integer is a narrower form of the other, so there is no most specific
    // type to choose and the class cannot be defined.
    EXPECT_EQ(error_message(define(I_Iterable<String>::getClass(), I_Iterable<Integer>::getClass())),
              "[Both] Found incompatible parent classes: I_Iterable<String>, I_Iterable<Integer>. Override "
              "'elementsType' method to fix this error.");
}

TEST(Iterable, AnElementTypeFromTheGetterOfAnInstanceClassMustBeAType)
{
    // The class reads this variable each time the getter runs, so assigning to it changes what the
    // instance built beforehand answers.
    Any answer;
    auto const typed = answering_class("TypedByGetter", "elementsType", answer);
    // The class does not extend the iterable interface here, so the handle has to be made without
    // a check.
    auto const iterable = internal::unchecked_cast<I_Iterable_Generic>(typed());
    answer = Integer::getType();
    EXPECT_EQ(iterable.elementsType(), Integer::getType());
    // A string that spells a type's name, an Error and an empty handle all fail in the same way:
    // the getter's answer is not a Type, so the option that should hold one is empty.
    for (Any const& given : {Any(String("Integer")), Any(Error("no type")), Any()}) {
        answer = given;
        EXPECT_EQ(bad_option_message([&] { (void)iterable.elementsType(); }), "[Option<Type>] Bad option access.")
            << given;
    }

    // An instance with a property of its own is read by the property, whose failure is its Error.
    Any const own = typed();
    ASSERT_TRUE(insert_property_value(own, "elementsType", String("Integer")).has_value());
    EXPECT_THROW((void)internal::unchecked_cast<I_Iterable_Generic>(own).elementsType(), Error);
}

TEST(Iterable, ThePredicateOfATypedTypeAnswersTheErrorOfAnElementTypeThatIsNoType)
{
    // The answer is shared so that the getter's closure and the test see the same value. Writing
    // through the pointer changes the element type of the finished instance.
    auto answer = std::make_shared<Any>();
    auto const iterable =
        class_builder("TypedByItsGetter")
            .extends(I_Iterable<Any>::getClass())
            .override_methods<I_Iterable_Generic>(method("iter", [](Any const&) { return List<Any>().iter(); }))
            .override_properties<I_Iterable_Generic>(property("elementsType", [answer](Any const&) { return *answer; }))
            .define()
            .unwrap()();
    // The generic cast does not depend on the element type, so the failures below come from the
    // typed check and not from the value failing to be an iterable.
    ASSERT_TRUE(I_Iterable_Generic::cast(iterable));
    Type const ofIntegers = I_Iterable<Integer>::getType();
    for (Any const& given : {Any(Integer(5)), Any(String("Integer"))}) {
        *answer = given;
        // The predicate has three possible answers: true, false and an Error. The Error is visible
        // only when the predicate is called directly, because matches and cast both turn it into a
        // plain no.
        EXPECT_THAT(error_message(ofIntegers.predicate()(iterable)), HasSubstr("Bad option access.")) << given;
        // A match counts only a true answer, and the typed cast finds nothing.
        EXPECT_FALSE(ofIntegers.matches(iterable)) << given;
        EXPECT_FALSE(I_Iterable<Integer>::cast(iterable)) << given;
    }
    *answer = Integer::getType();
    EXPECT_EQ(ofIntegers.predicate()(iterable), true);
    EXPECT_TRUE(ofIntegers.matches(iterable));
    *answer = String::getType();
    // A valid type that does not fit gives false and not an Error, and so does a value such as 5
    // that is no iterable at all.
    EXPECT_EQ(ofIntegers.predicate()(iterable), false);
    EXPECT_EQ(ofIntegers.predicate()(5), false);
}

TEST(Iterable, ATypedTypeOfAnyReadsTheElementTypeAsAnyOtherDoes)
{
    auto answer = std::make_shared<Any>();
    auto const element = property("elementsType", [answer](Any const&) { return *answer; });
    auto const none = [](Any const&) { return Any(); };
    // Each row holds a builder that is not yet defined, so that the element type property can be
    // added in one place for all of them. The cast is a function pointer because each interface
    // has its own cast.
    struct Case {
        Type type;
        class_builder collection;
        bool (*cast)(Any const&);
    };
    for (auto const& [type, collection, cast] : {
             Case{I_Iterable<Any>::getType(),
                  class_builder("Iterable")
                      .extends<I_Iterable<Any>>()
                      .override_methods<I_Iterable_Generic>(method("iter", none)),
                  [](Any const& value) { return bool(I_Iterable<Any>::cast(value)); }},
             {I_Iterator<Any>::getType(),
              class_builder("Iterator")
                  .extends<I_Iterator<Any>>()
                  .override_methods<I_Iterator_Generic>(method("next", none)),
              [](Any const& value) { return bool(I_Iterator<Any>::cast(value)); }},
             {I_Sequence<Any>::getType(),
              class_builder("Sequence")
                  .extends<I_Sequence<Any>>()
                  .override_methods<I_Sequence_Generic>(method("at", none), method("atOr", none))
                  .override_properties<I_Sequence_Generic>(property("__length__", none)),
              [](Any const& value) { return bool(I_Sequence<Any>::cast(value)); }},
             {I_Set<Any>::getType(),
              class_builder("Set")
                  .extends<I_Set<Any>>()
                  .override_methods<I_Iterable_Generic>(method("iter", none))
                  .override_methods<I_Set_Generic>(method("contains", none))
                  .override_properties<I_Set_Generic>(property("__length__", none)),
              [](Any const& value) { return bool(I_Set<Any>::cast(value)); }},
         }) {
        // The table's builders are const here, so a copy is extended and defined. Only the typed
        // form over Any is tried, where a shortcut that skipped reading the element type would go
        // unnoticed with valid types.
        Any const made = class_builder(collection).override_properties<I_Iterable_Generic>(element).define().unwrap()();
        SCOPED_TRACE(class_of(made).name().toStdString());
        *answer = Integer(5);
        EXPECT_THAT(error_message(type.predicate()(made)), HasSubstr("Bad option access."));
        EXPECT_FALSE(type.matches(made));
        EXPECT_FALSE(cast(made));
        *answer = String::getType();
        // Any element type fits Any, so String is accepted once the property answers a real type.
        EXPECT_EQ(type.predicate()(made), true);
        EXPECT_TRUE(type.matches(made));
        EXPECT_TRUE(cast(made));
    }
}

TEST(Iterable, TheTypedTypesOfMapsAnswerTheErrorOfAKeyOrValueTypeThatIsNoType)
{
    auto keys = std::make_shared<Any>();
    auto values = std::make_shared<Any>();
    auto const none = [](Any const&) { return Any(); };
    // The map answers its key and value types from the two shared variables, so a single instance
    // can be turned into each of the cases below.
    Any const map =
        class_builder("AnswersItsTypes")
            .extends(I_MutableMap<String, Any>::getClass())
            .override_methods<I_Map_Generic>(method("contains", none), method("get", none))
            .override_methods<I_MutableMap_Generic>(method("clear", none), method("remove", none), method("set", none))
            .override_properties<I_Map_Generic>(property("keys", none),
                                                property("keysType", [keys](Any const&) { return *keys; }),
                                                property("valuesType", [values](Any const&) { return *values; }))
            .define()
            .unwrap()();
    for (Type const& type : {I_Map<String, Any>::getType(), I_MutableMap<String, Any>::getType()}) {
        SCOPED_TRACE(type.name().toStdString());
        // In each pair only one side is not a type: first the key, then the value. This shows that
        // both are checked, and that a good one does not hide a bad one.
        for (auto const& [key, value] :
             {std::pair{Any(Integer(5)), Any(Any::getType())}, {Any(String::getType()), Any(String("Any"))}}) {
            *keys = key;
            *values = value;
            EXPECT_TRUE(type.predicate()(map).is_error()) << shown(key) << " " << shown(value);
            EXPECT_FALSE(type.matches(map));
        }
        *keys = String::getType();
        *values = Any::getType();
        EXPECT_EQ(type.predicate()(map), true);
        *keys = Integer::getType();
        // Only the key type has changed since the match above, so Integer in the place of String
        // is what turns the answer to false.
        EXPECT_EQ(type.predicate()(map), false);
    }
}

TEST(Iterable, ReadOnlyCastsAreCovariantAndMutableOnesAreNot)
{
    List<Integer> const list;
    EXPECT_TRUE(is<I_Sequence<Any>>(lazy(list)));
    EXPECT_TRUE(is<I_MutableSequence<Integer>>(list));
    // Seen as a mutable sequence of Any, the list would have to take items that are not Integers,
    // so only the exact element type is accepted. Reading is different: each Integer is also an
    // Any.
    EXPECT_FALSE(is<I_MutableSequence<Any>>(list));
    EXPECT_FALSE(is<I_Sequence<String>>(list));

    HashMap<String, Integer> const map;
    EXPECT_TRUE((is<I_Map<I_Immutable, Any>>(map)));
    // For a mutable map the key type may be widened from String to I_Immutable as long as the
    // value type stays Integer. Widening the value type is what the next check refuses.
    EXPECT_TRUE((is<I_MutableMap<I_Immutable, Integer>>(map)));
    EXPECT_FALSE((is<I_MutableMap<String, Any>>(map)));
}

TEST(Iterable, TheTypesOfTheInterfacesGoOnToAPrototype)
{
    List<Integer> const list{1};
    HashMap<String, Integer> const map;
    HashSet<Integer> const set;
    Any const iterator = list.iter();
    struct Case {
        Type type;
        Any prototype;
        bool matches;
    };
    // Each prototype is tested through an instance placed over it, so a match can come only from
    // following the prototype. The false rows show that following it does not loosen the check: a
    // list is still no set, and Integers are still no Strings.
    for (auto const& [type, prototype, matches] : {
             Case{I_Iterable_Generic::getType(), list, true},
             {I_Sequence_Generic::getType(), String("ab"), true},
             {I_MutableSequence_Generic::getType(), list, true},
             {I_Map_Generic::getType(), map, true},
             {I_MutableMap_Generic::getType(), map, true},
             {I_Set_Generic::getType(), set, true},
             {I_MutableSet_Generic::getType(), set, true},
             {I_Set_Generic::getType(), list, false},
             {I_Iterable<Integer>::getType(), list, true},
             {I_Iterable<String>::getType(), list, false},
             {I_MutableSequence<Integer>::getType(), list, true},
             {I_MutableSequence<Any>::getType(), list, false},
             {I_Map<String, Any>::getType(), map, true},
             {I_Tuple_Generic::getType(), Tuple_Generic::make(List<Any>{1}).unwrap(), true},
             {I_Tuple<Integer>::getType(), Tuple_Generic::make(List<Any>{1}).unwrap(), true},
             {I_Tuple<String>::getType(), Tuple_Generic::make(List<Any>{1}).unwrap(), false},
             {I_Iterator_Generic::getType(), iterator, true},
         }) {
        Any const heir = instance_over(prototype);
        EXPECT_EQ(type.matches(heir), matches) << shown(type) << " " << shown(prototype);
    }
    // The cast answers the iterator found behind the instance, not a wrapper around it. Stepping
    // the result therefore steps the original.
    EXPECT_TRUE(same_object(I_Iterator_Generic::cast(instance_over(iterator)).unwrap(), iterator));
}

TEST(Iterable, ThePredicatesOfTheInterfacesTakeWhatTheirCastsFind)
{
    // The predicate alone decides in a union of classes and in the check of an element, so it goes on to the
    // prototype wherever the cast does: the interfaces' casts from any value, that of sequence iterators only from
    // what is not an instance. The predicate of iterators asks the value itself; those of typed iterators cast.
    List<Integer> const list{1};
    HashMap<String, Integer> const map;
    HashSet<Integer> const set;
    Any const iterator = SequenceIterator_Generic::make(list);
    // Instances that find each value through their prototype.
    Any const overList = instance_over(list);
    Any const overMap = instance_over(map);
    Any const overSet = instance_over(set);
    Any const overIterator = instance_over(iterator);
    // The two rows for sequence iterators differ only in what carries the iterator: list_over
    // passes and instance_over does not. For overIterator the generic iterator type says no while
    // the typed one says yes, so neither answer can be worked out from the other.
    expect_predicates({
        {I_Iterable_Generic::getType(), overList, true},
        {I_Sequence_Generic::getType(), instance_over(String("ab")), true},
        {I_Sequence_Generic::getType(), overSet, false},
        {I_MutableSequence_Generic::getType(), overList, true},
        {I_Map_Generic::getType(), overMap, true},
        {I_MutableMap_Generic::getType(), overMap, true},
        {I_Set_Generic::getType(), overSet, true},
        {I_MutableSet_Generic::getType(), overSet, true},
        {I_Set_Generic::getType(), overList, false},
        {I_Iterable<Integer>::getType(), overList, true},
        {I_Iterable<String>::getType(), overList, false},
        {I_MutableSequence<Integer>::getType(), overList, true},
        {I_MutableSequence<Any>::getType(), overList, false},
        {I_Map<String, Any>::getType(), overMap, true},
        {SequenceIterator_Generic::getType(), list_over(iterator), true},
        {SequenceIterator_Generic::getType(), overIterator, false},
        {I_Iterator_Generic::getType(), overIterator, false},
        {I_Iterator<Integer>::getType(), overIterator, true},
        {I_Iterator<Integer>::getType(), list_over(iterator), true},
        {I_Iterator<String>::getType(), overIterator, false},
    });
}

TEST(Iterable, TypedMapsAndSetsHoldOnlyTheirVeryTypesWhileTheirClassesConform)
{
    HashMap<Integer, String> const map;
    HashSet<Integer> const set;
    struct Case {
        Type type;
        Any value;
        bool matches;
    };
    // A concrete map or set matches only with exactly its own type arguments, even when empty, so
    // the arguments belong to the object and are not judged from its contents. The interface rows
    // accept the same objects with wider arguments.
    for (auto const& [type, value, matches] : {
             Case{HashMap<Integer, String>::getType(), map, true},
             {HashMap<I_Immutable, Any>::getType(), map, false},
             {HashMap<I_Immutable, Any>::getType(), HashMap<I_Immutable, Any>(), true},
             {Type(HashMap<Integer, String>::getClass()), HashMap<I_Immutable, Any>(), false},
             {Type(HashMap<Integer, String>::getClass()), lazy(map), true},
             {I_Map<I_Immutable, Any>::getType(), map, true},
             {HashSet<Integer>::getType(), set, true},
             {HashSet<I_Immutable>::getType(), set, false},
             {Type(HashSet<I_Immutable>::getClass()), HashSet<Integer>(), false},
             {I_Set<I_Immutable>::getType(), set, true},
         })
        EXPECT_EQ(type.matches(value), matches) << shown(type) << " " << shown(value);
    EXPECT_FALSE((is<HashMap<I_Immutable, Any>>(map)));
    EXPECT_FALSE((is<HashSet<I_Immutable>>(set)));

    // Conformance between types is looser than matching a value: HashMap<Integer, String> conforms
    // to HashMap<I_Immutable, Any>, although a map of the first type was just refused by the
    // second. The relation runs one way only, from narrow to wide.
    EXPECT_TRUE((HashMap<Integer, String>::getType().conformsTo(HashMap<I_Immutable, Any>::getType())));
    EXPECT_FALSE((HashMap<I_Immutable, Any>::getType().conformsTo(HashMap<Integer, String>::getType())));
    EXPECT_TRUE(HashSet<Integer>::getType().conformsTo(HashSet<I_Immutable>::getType()));
    EXPECT_TRUE(HashSet<Integer>::getType().conformsTo(I_Iterable<I_Immutable>::getType()));
}

TEST(Iterable, SubscriptsReadASequenceByIndexAndATypedMapByKey)
{
    List<Integer> const numbers{1, 2};
    I_Map<String, Integer> const map{{String("a"), Integer(1)}};
    struct Case {
        Any read;
        char const* answer;
    };
    // A negative index counts from the end, so -1 is the last of the two numbers. An index or key
    // that is not there is not thrown but read as an Error value, and a text gives the code of its
    // character, 98 for 'b'.
    for (auto const& [read, answer] : {
             Case{numbers[-1], "2"},
             {numbers[2], "Index out of range: 2."},
             {I_Sequence_Generic(String("ab"))[1], "98"},
             {map[String("a")], "1"},
         })
        EXPECT_EQ(shown(read), answer);
    EXPECT_TRUE(is<Error>(map[String("b")]));
}

/// A sequence over `storage` whose "atOr" takes only an Integer as its fallback, as a range's does.
I_Sequence<Integer> typed_fallback_sequence(List<Integer> const& storage)
{
    // With an Integer as its third parameter, this method cannot be handed an empty fallback as it
    // stands. That makes the sequence a harder case for atOrNone than one whose fallback may be
    // anything.
    auto const at_or = [=](Any const&, int64_t index, Integer const& other) {
        return I_Sequence<Integer>(storage).atOr(index, other);
    };
    class_builder type("TypedFallback");
    // Length, items and fallback all read the captured storage at the time of the call, so the
    // sequence keeps no copy of the items.
    type.extends<I_Sequence<Integer>>()
        .override_properties<I_Sequence_Generic>(property("__length__", [=](Any const&) { return storage.length(); }))
        .override_methods<I_Sequence_Generic>(
            method("at", [=](Any const&, int64_t index) { return storage.at(index); }), method("atOr", at_or));
    return I_Sequence<Integer>::cast(type.define().unwrap()()).unwrap();
}

TEST(TypedSequence, AtOrNoneGivesTheItemInsideAndOutsideNoneOrTheZeroOfATextOrAByteArray)
{
    List<Integer> const storage{1, 3, 5, 7, 9};
    struct Case {
        int64_t index;
        std::optional<int64_t> element;
    };
    // Generic because the sources give options of different number types. It turns them all into
    // one optional, in which "no item" stays distinct from the number 0.
    auto const number = [](auto const& found) -> std::optional<int64_t> {
        return found.has_value() ? std::optional<int64_t>(found.unwrap().value()) : std::nullopt;
    };
    // Range(1, 11, 2) steps through 1, 3, 5, 7, 9, the same five items as storage, so one table
    // serves all three sources. Valid indexes run from -5 to 4: -1 gives 9, while 5 and -6 lie
    // just outside.
    I_Sequence<Integer> const sources[] = {Range(1, 11, 2), storage, typed_fallback_sequence(storage)};
    for (auto const& source : sources) {
        for (auto [index, element] : {Case{1, 3}, {-1, 9}, {5, std::nullopt}, {-6, std::nullopt}})
            EXPECT_EQ(number(source.atOrNone(index)), element) << shown(source) << " at " << index;
    }

    // A text and a byte array take the empty fallback as the number 0, which they give outside.
    for (auto [index, unit] : {Case{1, 'b'}, {-1, 'c'}, {3, 0}, {-4, 0}}) {
        EXPECT_EQ(number(I_Sequence<UInt16>::cast(String("abc")).unwrap().atOrNone(index)), unit) << index;
        EXPECT_EQ(number(I_Sequence<UInt8>::cast(ByteArray("abc")).unwrap().atOrNone(index)), unit) << index;
        EXPECT_EQ(number(I_Sequence<Integer>::cast(String("abc")).unwrap().atOrNone(index)), unit) << index;
    }
    I_Sequence<UInt8> const bytes = I_Sequence<UInt8>::cast(ByteArray("AB")).unwrap();
    EXPECT_EQ(bytes.at(-1).unwrap().value(), 66);
    // Plain at gives 0 outside the bytes as well, where a List answers an Error.
    EXPECT_EQ(bytes.at(5).unwrap().value(), 0);
    EXPECT_EQ(number(bytes.atOrNone(5)), 0);
}

TEST(SequenceIterator, AnswersTheErrorOfAShrunkenSourceAndThenStops)
{
    List<Integer> const list{1, 2};
    // The iterator takes the length of the source when it is made. Removing an item afterwards
    // leaves it expecting 2 items where only 1 is left.
    auto const iterator = SequenceIterator<Integer>::make(list);
    list.removeLast();
    EXPECT_EQ(iterator.propertyValue("__length__").unwrap(), 2);
    EXPECT_EQ(iterator.next().unwrap(), 1);
    // The position is still below the remembered length, so the iterator reads index 1 and passes
    // on the list's Error. After that one report it answers StopIteration, so a caller that steps
    // until the end does finish.
    EXPECT_EQ(error_message(iterator.next()), "Index out of range: 1.");
    EXPECT_TRUE(is<StopIteration>(iterator.next()));
    EXPECT_TRUE(is<StopIteration>(iterator.next()));
}

TEST(SequenceIterator, ItAndARangeLoopWalkRangesListsAndScriptSequencesAlike)
{
    List<Integer> const storage{1, 2, 3};
    I_Sequence_Generic const sources[] = {Range(1, 4), List<Integer>{1, 2, 3}, scripted_sequence(storage)};
    for (auto const& source : sources) {
        SCOPED_TRACE(shown(source));
        auto const iterator = SequenceIterator_Generic::make(source);
        std::vector<int64_t> stepped;
        // Steps by hand until StopIteration. An Error would not end this loop but would fail at
        // the unwrap, so a failing source cannot pass for a short one.
        for (Any next = iterator.next(); !is<StopIteration>(next); next = iterator.next())
            stepped.push_back(Integer::cast(next).unwrap().value());
        EXPECT_THAT(stepped, ElementsAre(1, 2, 3));

        std::vector<int64_t> looped;
        for (Integer const number : I_Sequence<Integer>::cast(source).unwrap())
            looped.push_back(number.value());
        EXPECT_THAT(looped, ElementsAre(1, 2, 3));
    }

    // A range loop over a sequence that shrinks under it ends silently where the sequence now ends.
    List<Integer> const shrinking{1, 2, 3, 4};
    std::vector<int64_t> seen;
    // After 1 is seen the list shrinks to three items, and after 2 to two. The next index is 2,
    // which is now outside, so the loop ends there without the Error that an iterator stepped by
    // hand would report.
    for (Integer const number : I_Sequence<Integer>::cast(scripted_sequence(shrinking)).unwrap()) {
        seen.push_back(number.value());
        shrinking.removeLast();
    }
    EXPECT_THAT(seen, ElementsAre(1, 2));
}

TEST(TupleInterface, AnIterableOfTheRightLengthCoercesPlaceByPlace)
{
    using Pair = I_Tuple<Integer, String>;
    // The list has as many items as the tuple has places, and each item fits the type of its
    // place. With one item missing the coercion fails, and with the types swapped the tuple is not
    // a Pair, so both length and order count.
    EXPECT_TRUE(is<Pair>(coerce(List<Any>{1, "a"}, Pair::getType()).unwrap()));
    EXPECT_TRUE(coerce(List<Any>{1}, Pair::getType()).is_error());
    EXPECT_FALSE(is<Pair>(Tuple<String, Integer>("a", 1)));
}

TEST(CollectionIdentity, WhatIsAlreadyWhatWasAskedForIsAnsweredItself)
{
    // Pairs each answer with the object it must be. The check is for identity, since an equal copy
    // would also pass a comparison by value and hide a needless allocation or a lost link to the
    // original.
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    List<Integer> const numbers{1, 2};
    I_Iterator_Generic const iterator = numbers.iter();
    HashMap<String, Integer> const map;
    Integer const fallback(1000);
    for (auto const& [what, answer, given] : {
             Case{"the cast of a list", List_Generic::cast(numbers).unwrap(), numbers},
             {"the typed cast of a list", List<Integer>::cast(numbers).unwrap(), numbers},
             {"the iterable cast of a list", I_Iterable<Integer>::cast(numbers).unwrap(), numbers},
             {"an iterator's iter", call_method(iterator, "iter").unwrap(), iterator},
             {"the typed cast of an iterator", I_Iterator<Integer>::cast(iterator).unwrap(), iterator},
             {"a map's fallback for a missing key", map.get("missing", fallback).unwrap(), fallback},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}

} // namespace
} // namespace zelk::test
