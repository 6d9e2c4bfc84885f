/*
 * Tests hash sets as scripts use them: a concrete class is made from an element type, called to
 * build a set, and its members are called by name. Answers are turned into text, so sets, plain
 * values and Errors are compared alike. A Recorder attached after the set is built shows which
 * changes are announced, and the contents are checked as well, because a refused change must leave
 * both untouched. The last test swaps two sets from two threads at once.
 */
#include "zelk/collections/HashSet.h"
#include "tests/zelk/collections/script_collections.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/Property.h"
#include "zelk/core/Error.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/types/Generic.h"
#include "zelk/types/TypeVariable.h"

#include <thread>

using namespace zelk;
using namespace zelk::test;

namespace {

template <class T>
Any set_class()
{
    // Gives an Error in place of a class when T is not immutable, hence the result type Any.
    return HashSet_Generic::getClass()(T::getType());
}

template <class T, class... Source>
Any made(Source const&... source)
{
    // The cast is unchecked, so T must be an element type that set_class accepts. Items that do
    // not fit still come back as an Error from the call.
    return internal::unchecked_cast<Class_Generic>(set_class<T>())(source...);
}

HashSet_Generic integers(List<Any> const& items)
{
    // Throws on a source that the factory refuses, so it is meant for lists of integers.
    return HashSet_Generic::cast(made<Integer>(items)).unwrap();
}

/// The items of a set, or the message of an Error.
std::string items(Any const& value)
{
    auto const set = HashSet_Generic::cast(value);
    return set ? shown(set.unwrap().collect()) : shown(value);
}

Any member(Any const& self, char const* name, auto const&... arguments)
{
    return call_method(self, name, arguments...);
}

TEST(HashSetClass, InstantiationRefusesMutableElementsAndInstallsAFactory)
{
    EXPECT_EQ(error_message(set_class<List<Any>>()),
              "[HashSet<List<Any>>] Only immutables objects must be used as elements.");
    EXPECT_TRUE(Type(internal::unchecked_cast<Class_Generic>(set_class<Type>())).conformsTo(I_RuntimeOnly::getClass()));

    struct Case {
        Any made;
        char const* expected;
    };
    // A repeated item is dropped quietly, while one of the wrong type or a failing iterator gives
    // an Error and no set. The failing source delivers a good 1 first, and even that does not
    // produce a partial result.
    for (auto const& [set, expected] : {
             Case{made<Integer>(), "[]"},
             {made<Integer>(List<Any>{0, 1}), "[0,1]"},
             {made<Integer>(List<Any>{0, 0}), "[0]"},
             {made<Integer>(List<Any>{0, "a"}), "[HashSet<Integer>] The item type is incompatible: a."},
             {made<Integer>(scripted_iterable({1, Error(String("broken"))})), "broken"},
         })
        EXPECT_EQ(items(set), expected);
    // The constructor's own member only declares its parameter, an iterable or None.
    Any const set = made<Integer>();
    EXPECT_EQ(call_method(set, "__init__", List<Any>()), Any());
    EXPECT_THAT(error_message(call_method(set, "__init__", 5)),
                testing::HasSubstr("Expected argument of type 'I_Iterable | None'"));
}

TEST(HashSetClass, ChangesTestTypesFirstAndFrozenSetsRefuseThem)
{
    struct Case {
        bool frozen;
        char const* member;
        Any argument;
        char const* answer;
        char const* messages;
        char const* after;
    };
    // Types are tested before the frozen state: a frozen set refuses "x" for its type and 3 for
    // being frozen. Removing a text merely answers false, as it cannot be in the set, but a
    // mutable list is a BadArgument. An extend is all or nothing: {3, "x"} leaves [1,2] although 3
    // would fit. With {3, 1} just the 3 is announced, because 1 is already there.
    for (auto const& [frozen, name, argument, answer, messages, after] : {
             Case{false, "insert", 3, "true", "17 3", "[1,2,3]"},
             {false, "insert", 2, "false", "", "[1,2]"},
             {true, "insert", "x", "[HashSet<Integer>::insert] An invalid object: x.", "", "[1,2]"},
             {true, "insert", 3, "Cannot modify frozen value", "", "[1,2]"},
             {false, "remove", "x", "false", "", "[1,2]"},
             {false, "remove", List<Any>(), "BadArgument", "", "[1,2]"},
             {true, "remove", 5, "Cannot modify frozen value", "", "[1,2]"},
             {false, "remove", 1, "true", "18 1", "[2]"},
             {false, "contains", 2, "true", "", "[1,2]"},
             {false, "extend", List<Any>{3, "x"}, "[HashSet::extend] An invalid object: x.", "", "[1,2]"},
             {true, "extend", List<Any>{"x"}, "[HashSet::extend] An invalid object: x.", "", "[1,2]"},
             {false, "extend", List<Any>{3, 1}, "", "17 3", "[1,2,3]"},
             {false, "extend", scripted_iterable({3, Error(String("broken"))}), "broken", "", "[1,2]"},
             {true, "clear", Any(), "Cannot modify frozen value", "", "[1,2]"},
         }) {
        SCOPED_TRACE(name);
        auto const set = integers(List<Any>{1, 2});
        if (frozen)
            internal::object_of(set)->freeze();
        // Created after the set is filled and possibly frozen, so the two initial items leave no
        // messages behind.
        Recorder recorder(set);
        // clear takes nothing but self, so the row's argument is left out for it. The string_view
        // makes this a comparison of the text and not of pointers.
        Any const result = std::string_view(name) == "clear" ? member(set, name) : member(set, name, argument);
        EXPECT_EQ(BadArgument::cast(result) ? "BadArgument" : is<None>(result) ? "" : shown(result), answer);
        std::string told;
        for (auto const& message : recorder.take())
            told += message;
        EXPECT_EQ(told, messages);
        EXPECT_EQ(shown(set.collect()), after);
    }
    // Clearing a frozen set that has no items succeeds, since nothing would change. The table
    // above has the refusal for a set with items.
    auto const empty = integers(List<Any>());
    internal::object_of(empty)->freeze();
    EXPECT_TRUE(is<None>(member(empty, "clear")));
}

TEST(HashSetClass, ExtendAnnouncesEveryItemThatIsNotFastEqualToTheStoredOne)
{
    // Texts longer than the fast test looks at are equal without being fast-equal: the set keeps its item, yet
    // the watchers hear of the one given.
    std::string const longText(5000, 'a');
    struct Case {
        List<Any> items;
        char const* messages;
        size_t length;
    };
    for (auto const& [given, messages, length] : {
             // In the last row "a" is fast-equal to the stored item and stays silent, the long
             // text is announced though not added, and "c" is announced and added. That makes two
             // messages but a length of 3, so messages cannot be used to count insertions.
             Case{List<Any>{String("b")}, "17 b", 3},
             {List<Any>{String("a")}, "", 2},
             {List<Any>{String(longText.c_str())}, "17 long", 2},
             {List<Any>{String("a"), String(longText.c_str()), String("c")}, "17 long17 c", 3},
         }) {
        auto const set = HashSet_Generic::cast(made<String>(List<Any>{String("a"), String(longText.c_str())})).unwrap();
        Recorder recorder(set);
        EXPECT_TRUE(is<None>(member(set, "extend", given)));
        std::string told;
        // Shortens a message with the 5000-letter text to its first three characters and "long",
        // so "17 aaa..." becomes "17 long" and the table stays readable.
        for (auto const& message : recorder.take())
            told += message.size() > 100 ? message.substr(0, 3) + "long" : message;
        EXPECT_EQ(told, messages);
        EXPECT_EQ(set.collect().unwrap().length(), length);
    }
}

TEST(HashSetClass, UnionAndDifferenceLeaveTheOperandsAloneAndIteratorsAreSnapshots)
{
    auto const set = integers(List<Any>{1, 2});
    // The right operand is a plain list: both operators take an iterable, not just another set.
    List<Any> const other{2, 3};
    EXPECT_EQ(items(member(set, "__add__", other)), "[1,2,3]");
    // A union has to store the items, so "x" is refused. The difference further down accepts "x",
    // because an item that cannot be in the set simply removes nothing.
    EXPECT_EQ(shown(member(set, "__add__", List<Any>{3, "x"})), "An invalid object: x.");
    EXPECT_EQ(shown(member(set, "__add__", scripted_iterable({Error(String("broken"))}))), "broken");
    // The iterator gives 1 before it fails. The answer is its Error and not the difference worked
    // out so far.
    EXPECT_EQ(shown(member(set, "__sub__", scripted_iterable({1, Error(String("broken"))}))), "broken");
    EXPECT_EQ(items(member(set, "__sub__", List<Any>{2, "x"})), "[1]");
    EXPECT_EQ(shown(set.collect()), "[1,2]");
    EXPECT_EQ(shown(other), "[2,3]");

    // The iterator is taken before 3 is inserted and must still give the two items that were there
    // at that moment.
    auto const iterator = internal::unchecked_cast<I_Iterator_Generic>(member(set, "iter"));
    ASSERT_TRUE(set.insert(3).has_value());
    EXPECT_EQ(shown(iterator.collect()), "[1,2]");
}

TEST(HashSetClass, EveryMemberTakesItsSelfAsAHashSet)
{
    // Going through the class allows a call with a self that is not a set. The other arguments are
    // acceptable, so the message can only be about 1.5.
    auto const type = internal::unchecked_cast<Class_Generic>(set_class<Integer>());
    auto const refusal = [](Any const& answer) {
        return BadArgument::cast(answer) ? error_message(answer) : shown(answer);
    };
    std::string const expected = "Expected argument of type 'HashSet' but got '1.5' instead.\n";
    Any const other = made<Integer>();
    struct Case {
        char const* member;
        std::vector<Any> arguments;
    };
    for (auto const& [name, arguments] : {
             Case{"clear", {}},
             {"clone", {}},
             {"deepClone", {}},
             {"iter", {}},
             {"insert", {1}},
             {"remove", {1}},
             {"contains", {1}},
             {"extend", {List<Any>()}},
             {"swap", {other}},
         }) {
        auto const method = type.definedMethod(meta_method_untyped(name)).unwrap();
        Any const answer = arguments.empty() ? method(1.5) : method(1.5, arguments[0]);
        EXPECT_EQ(refusal(answer), expected) << name;
    }
    for (char const* name : {"__length__", "__isEmpty__"})
        EXPECT_EQ(refusal(type.definedProperty(meta_property_untyped(name)).unwrap().getter()(1.5)), expected) << name;
}

TEST(HashSetClass, SwapNeedsOneElementTypeAndTwoThreadsSwappingOnePairFinish)
{
    auto const a = integers(List<Any>{1});
    auto const b = integers(List<Any>{2});
    // Both sets hold immutable items, but swapping them would put integers into a set of strings,
    // so the element types have to be equal.
    EXPECT_EQ(shown(member(a, "swap", made<String>())), "Elements types mismatch.");
    EXPECT_EQ(shown(member(a, "swap", a)), "none");
    EXPECT_EQ(shown(a.collect()), "[1]");

    auto const swapMany = [](HashSet_Generic const& x, HashSet_Generic const& y) {
        for (int round = 0; round < 20000; ++round)
            ASSERT_TRUE(x.swap(y).has_value());
    };
    // The opposite operand order would make a lock taken in argument order liable to deadlock,
    // which would show as a test that does not end.
    std::thread forth(swapMany, a, b), back(swapMany, b, a);
    forth.join();
    back.join();
    // The 40000 swaps are an even number, so both sets must be back at their first contents.
    EXPECT_EQ(shown(a.collect()), "[1]");
    EXPECT_EQ(shown(b.collect()), "[2]");

    internal::object_of(b)->freeze();
    // Here the frozen set is the argument and not the receiver. A swap changes both sides, so
    // either one being frozen is enough to refuse it.
    EXPECT_EQ(shown(a.swap(b)), "Cannot modify frozen value");
}

} // namespace
