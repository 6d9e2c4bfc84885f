/*
 * Exercises hash maps mostly as scripts reach them: the generic class is called with two types to
 * get a concrete class, that class is called to build a map, and members are looked up by name.
 * Failures on this path come back as values, an Error or a BadArgument, so the tests turn answers
 * into text and compare that. Tables of cases start from a fresh map per row, and a Recorder
 * attached just before the step collects the change messages. Later tests go below the script
 * layer, to unchecked merging, swaps from two threads and a watcher that changes its own map.
 */
#include "zelk/collections/HashMap.h"
#include "tests/zelk/collections/script_collections.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/core/StopIteration.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Generic.h"
#include "zelk/values/Date.h"

#include <thread>

using namespace zelk;
using namespace zelk::test;

namespace {

/// The class of maps from `K` to `V`, or the Error of its instantiation.
template <class K, class V>
Any map_class()
{
    // The result is Any because a refused instantiation gives an Error in place of a class.
    return HashMap_Generic::getClass()(K::getType(), V::getType());
}

// Builds a map by calling the concrete class. The class cast is unchecked, so K and V must be a
// pair that map_class accepts. The source may still be refused, in which case the answer is the
// factory's Error.
template <class K, class V, class... Source>
Any made(Source const&... source)
{
    return internal::unchecked_cast<Class_Generic>(map_class<K, V>())(source...);
}

// Calls by name with any number of arguments, so a wrong argument type shows up in the answer
// instead of failing to compile.
Any member(Any const& self, char const* name, auto const&... arguments)
{
    return call_method(self, name, arguments...);
}

/// A hash map of Integer to Integer with `pairs`, as scripts make one.
HashMap_Generic integers(List<Any> const& pairs)
{
    // The unwrap suits only pairs that the factory accepts, since an Error is not a hash map and
    // the cast would come back empty.
    return HashMap_Generic::cast(made<Integer, Integer>(pairs)).unwrap();
}

TEST(HashMapClass, InstantiationRefusesMutableKeysAndInstallsAFactory)
{
    EXPECT_EQ(error_message(map_class<List<Any>, Integer>()),
              "[HashMap<List<Any>, Integer>] Only immutable objects must be used as keys.");
    // Having Type as the value type is enough to make the whole map class runtime-only. The String
    // to Integer class next to it is the counterpart that must not be.
    Class_Generic const runtimeOnly = internal::unchecked_cast<Class_Generic>(map_class<String, Type>());
    EXPECT_TRUE(Type(runtimeOnly).conformsTo(I_RuntimeOnly::getClass()));
    EXPECT_FALSE(Type(internal::unchecked_cast<Class_Generic>(map_class<String, Integer>()))
                     .conformsTo(I_RuntimeOnly::getClass()));

    auto const empty = HashMap_Generic::cast(made<Integer, String>()).unwrap();
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.keysType(), Integer::getType());
    EXPECT_EQ(empty.valuesType(), String::getType());
    // Called on a map that already exists, "__init__" answers none for a list or for none, and
    // refuses 5 by its declared parameter type.
    EXPECT_EQ(member(empty, "__init__", List<Any>()), Any());
    EXPECT_EQ(member(empty, "__init__", None()), Any());
    EXPECT_THAT(error_message(member(empty, "__init__", 5)),
                testing::HasSubstr("Expected argument of type 'I_Iterable | None'"));
}

TEST(HashMapClass, FitsTheMapTypesThatTheTypesItWasMadeWithConformTo)
{
    // Both type parameters may be widened: Integer keys also fit I_Immutable and String values
    // also fit Any. An unrelated type in either position makes the test fail, even while the map
    // is empty.
    Any const typed = made<Integer, String>();
    EXPECT_TRUE((is<I_Map<Integer, String>>(typed)));
    EXPECT_TRUE((is<I_Map<Integer, Any>>(typed)));
    EXPECT_TRUE((is<I_Map<I_Immutable, Any>>(typed)));
    EXPECT_FALSE((is<I_Map<String, String>>(typed)));
    EXPECT_FALSE((is<I_Map<Integer, Integer>>(typed)));
    // Made with no types, a map holds any immutable keys and any values.
    Any const untyped = internal::adopt(new internal::object_value_hash_map());
    EXPECT_TRUE((is<I_Map<I_Immutable, Any>>(untyped)));
    EXPECT_FALSE((is<I_Map<Integer, Any>>(untyped)));
    EXPECT_FALSE((is<I_Map<I_Immutable, String>>(untyped)));
}

TEST(HashMapClass, TheFactoryFillsFromListsMapsAndIterablesOrMakesNothing)
{
    struct Case {
        Any source;
        char const* expected;
    };
    // Key 1 comes twice, with "a" and then "c". The expected map holds 'a', so while filling, the
    // factory keeps the first pair of a key, unlike set, which replaces the value.
    auto const pairs = List<Any>{List<Any>{1, "a"}, List<Any>{2, "b"}, List<Any>{1, "c"}};
    // A source that is itself a map gives the same result as the list it was made from. The
    // refused sources show that a bad pair yields an Error in place of a partly filled map: {1}
    // has no item at index 1, 5 is not a sequence, and an Error from the iterator is passed on
    // unchanged.
    for (auto const& [source, expected] : {
             Case{pairs, "<HashMap<Integer, String> {1:'a',2:'b'}>"},
             {made<Integer, String>(pairs), "<HashMap<Integer, String> {1:'a',2:'b'}>"},
             {List<Any>{List<Any>{"x", "a"}}, "[HashMap<Integer, String>] The key type is incompatible: x."},
             {List<Any>{List<Any>{List<Any>(), "a"}},
              "[HashMap<Integer, String>] The key type is incompatible: <List<Any> []>."},
             {List<Any>{List<Any>{1, 2}}, "[HashMap<Integer, String>] The value type is incompatible: 2."},
             {List<Any>{List<Any>{1}}, "Index out of range: 1."},
             {List<Any>{5}, "[Option<I_Sequence>] Bad option access."},
             {scripted_iterable({Error(String("broken")), StopIteration()}), "broken"},
         })
        EXPECT_EQ(shown(made<Integer, String>(source)), expected);
}

TEST(HashMapClass, KeysAreEqualByValueAndAllViewsShareOneOrder)
{
    // Keys of type I_Immutable let strings, dates, numbers and tuples sit in one map, so equality
    // across kinds can be tested.
    HashMap_Generic const map = HashMap<I_Immutable, Any>();
    for (auto const& [key, value] : std::initializer_list<std::pair<I_Immutable, Any>>{
             {String("caf\u00e9"), 1},
             {String(u"caf\u00e9"), 2},
             {String(U"caf\u00e9"), 3},
             {Date(2024, 2, 29), 4},
             {Date(2024, 2, 29), 5},
             {Date(2100, 2, 28), 6},
             {1, 7},
             {1.0, 8},
             {internal::unchecked_cast<I_Immutable>(internal::make_tuple_of({Date(2024, 2, 29), "a"})), 9},
             {internal::unchecked_cast<I_Immutable>(internal::make_tuple_of({Date(2024, 2, 29), "a"})), 10},
         })
        ASSERT_TRUE(map.set(key, value).has_value());
    // Ten sets leave six entries. The three spellings of one text share a key and end with 3, the
    // repeated date ends with 5, and the two equal tuples end with 10. The integer 1 and the float
    // 1.0 stay separate keys, holding 7 and 8.
    EXPECT_EQ(shown(map.values().unwrap()), "[3,5,6,7,8,10]");

    // Pairs put together by index from keys() and values() must read the same as the pairs from
    // iteration. Code that matches the two lists by position depends on this.
    std::string fromKeys, fromIteration;
    auto const keys = map.keys().unwrap();
    auto const values = map.values().unwrap();
    for (int64_t index = 0; index < keys.length().unwrap().value(); ++index)
        fromKeys += shown(List<Any>{keys.at(index).unwrap(), values.at(index).unwrap()});
    for (Any const& pair : map)
        fromIteration += shown(pair);
    EXPECT_EQ(fromKeys, fromIteration);
    EXPECT_EQ(shown(map.get(Date(2024, 2, 29))), "5");
}

TEST(HashMapClass, ChangesTestTypesFirstAndSendNothingWhenNothingChanged)
{
    struct Step {
        char const* member;
        std::vector<Any> arguments;
        char const* answer;
        char const* messages;
    };
    // Neither lambda captures anything, which lets them convert to the plain function pointer that
    // the table stores.
    auto const frozen = [](HashMap_Generic const& map) { internal::object_of(map)->freeze(); };
    auto const nothing = [](HashMap_Generic const&) {};
    using Prepare = void (*)(HashMap_Generic const&);
    struct Case {
        Prepare prepare;
        Step step;
    };
    // The rows fix the order of the checks. A wrong type is reported even on a frozen map, and
    // setting the value already stored succeeds there because nothing would change. An extend on a
    // frozen map is refused even when the other map is empty, while remove answers none and leaves
    // the entry. Extending by {2:20, 3:30} tells the watchers of 3 alone, since 2 already holds
    // 20.
    for (auto const& [prepare, step] : {
             Case{nothing, {"set", {List<Any>(), 1}, "BadArgument", ""}},
             {nothing, {"set", {"k", 1}, "An invalid key: k.", ""}},
             {nothing, {"set", {3, "v"}, "An invalid value: v.", ""}},
             {frozen, {"set", {3, "v"}, "An invalid value: v.", ""}},
             {nothing, {"set", {1, 10}, "", ""}},
             {nothing, {"set", {1, 11}, "", "9 1"}},
             {frozen, {"set", {1, 10}, "", ""}},
             {frozen, {"set", {1, 11}, "Cannot modify frozen value", ""}},
             {nothing, {"remove", {3}, "", ""}},
             {frozen, {"remove", {1}, "", ""}},
             {nothing, {"remove", {1}, "10", "10 1"}},
             {frozen, {"clear", {}, "Cannot modify frozen value", ""}},
             {nothing, {"clear", {}, "", "8 none"}},
             {nothing, {"get", {3, 5}, "5", ""}},
             {nothing, {"contains", {List<Any>()}, "BadArgument", ""}},
             {nothing, {"extend", {made<Integer, Integer>(List<Any>{List<Any>{2, 20}, List<Any>{3, 30}})}, "", "9 3"}},
             {nothing,
              {"extend",
               {made<Integer, String>(List<Any>{List<Any>{3, "x"}})},
               "[HashMap<Integer, Integer>::extend] Invalid value: x.",
               ""}},
             {frozen, {"extend", {made<Integer, Integer>()}, "Cannot modify frozen value", ""}},
         }) {
        SCOPED_TRACE(step.member);
        auto const map = integers(List<Any>{List<Any>{1, 10}, List<Any>{2, 20}});
        // The contents are kept as text, so later changes to the map cannot alter what the final
        // comparison uses.
        std::string const before = shown(map.collect());
        prepare(map);
        // Attached after the map is filled and prepared, so the messages it collects come from the
        // step alone.
        Recorder recorder(map);
        Any answer;
        // The number of arguments to member is fixed at compile time, so the run-time list is
        // spread out by its size. A row may have two arguments at most; a third would be dropped
        // silently.
        switch (step.arguments.size()) {
        case 0: answer = member(map, step.member); break;
        case 1: answer = member(map, step.member, step.arguments[0]); break;
        default: answer = member(map, step.member, step.arguments[0], step.arguments[1]);
        }
        // A none answer becomes the empty text, and an Error shows as its message, so one string
        // comparison covers values, failures and empty answers.
        std::string const shownAnswer = BadArgument::cast(answer) ? "BadArgument"
                                        : is<None>(answer)        ? ""
                                                                  : shown(answer);
        EXPECT_EQ(shownAnswer, step.answer);
        std::string messages;
        for (auto const& message : recorder.take())
            messages += message;
        EXPECT_EQ(messages, step.messages);
        // Silence must mean that nothing changed: a step that sent no message has to leave the
        // contents as they were, whether it failed or had nothing to do.
        if (messages.empty()) {
            EXPECT_EQ(shown(map.collect()), before);
        }
    }
}

TEST(HashMapClass, AddAndAFailedExtendLeaveTheirOperandsAlone)
{
    auto const left = integers(List<Any>{List<Any>{1, 10}, List<Any>{2, 20}});
    auto const right = integers(List<Any>{List<Any>{2, 21}, List<Any>{3, 30}});
    // Key 2 is in both maps, and the right operand's 21 wins over the left one's 20.
    EXPECT_EQ(shown(member(left, "__add__", right)), "<HashMap<Integer, Integer> {1:10,2:21,3:30}>");
    // The wide types I_Immutable and Any get this map past the argument check, so the refusal has
    // to come from the single keys. Key 4 would fit the Integer map, but "x" does not.
    auto const strings =
        HashMap_Generic::cast(made<I_Immutable, Any>(List<Any>{List<Any>{4, 1}, List<Any>{"x", 1}})).unwrap();
    EXPECT_EQ(shown(member(left, "__add__", strings)), "An invalid key: x.");
    EXPECT_EQ(shown(left.collect()), "[[1,10],[2,20]]");
    EXPECT_EQ(shown(right.collect()), "[[2,21],[3,30]]");

    // Taken before the changes below, to show at the end that an iterator keeps the pairs it
    // started with: the later key 5 is absent from it.
    auto const iterator = left.iter();
    EXPECT_EQ(shown(I_MutableMap_Generic(left).extend(strings)), "[HashMap<Integer, Integer>::extend] Invalid key: x.");
    // Unlike the factory, extend takes no list of pairs; it asks for a map.
    EXPECT_THAT(shown(member(left, "extend", List<Any>{List<Any>{3, 30}})),
                testing::HasSubstr("Expected argument of type 'I_Map<I_Immutable, Any>'"));
    ASSERT_TRUE(left.set(5, 50).has_value());
    EXPECT_EQ(shown(iterator.collect()), "[[1,10],[2,20]]");
}

TEST(HashMapClass, EveryMemberTakesItsSelfAsAHashMapButExtendAsAMutableMap)
{
    // Methods and getters are fetched from the class and not from an instance, which makes it
    // possible to pass 1.5 where the map belongs.
    auto const type = internal::unchecked_cast<Class_Generic>(map_class<Integer, Integer>());
    // If a member did accept the wrong self, its answer would be shown here and would differ from
    // the expected message.
    auto const refusal = [](Any const& answer) {
        return BadArgument::cast(answer) ? error_message(answer) : shown(answer);
    };
    auto const expected = [](char const* type) {
        return std::string("Expected argument of type '") + type + "' but got '1.5' instead.\n";
    };
    Any const other = made<Integer, Integer>();
    struct Case {
        char const* member;
        std::vector<Any> arguments;
        char const* self;
    };
    // The arguments after self have suitable types, so the refusal can only concern self. The
    // message for extend names I_MutableMap, so that member accepts a wider self than the others
    // do.
    for (auto const& [name, arguments, self] : {
             Case{"clear", {}, "HashMap"},
             {"clone", {}, "HashMap"},
             {"deepClone", {}, "HashMap"},
             {"contains", {1}, "HashMap"},
             {"remove", {1}, "HashMap"},
             {"get", {1, 2}, "HashMap"},
             {"set", {1, 2}, "HashMap"},
             {"swap", {other}, "HashMap"},
             {"__add__", {other}, "HashMap"},
             {"extend", {other}, "I_MutableMap"},
         }) {
        auto const method = type.definedMethod(meta_method_untyped(name)).unwrap();
        Any const answer = arguments.empty()       ? method(1.5)
                           : arguments.size() == 1 ? method(1.5, arguments[0])
                                                   : method(1.5, arguments[0], arguments[1]);
        EXPECT_EQ(refusal(answer), expected(self)) << name;
    }
    for (char const* name : {"__length__", "__isEmpty__", "keys", "values", "keysType", "valuesType"}) {
        auto const getter = type.definedProperty(meta_property_untyped(name)).unwrap().getter();
        EXPECT_EQ(refusal(getter(1.5)), expected("HashMap")) << name;
    }
}

/// A map whose unchecked members a test calls.
class Unchecked : public HashMap_Generic {
public:
    // Any is a virtual base, so the most derived class has to initialise it; the base's own
    // initialiser for it would not run. The new handle refers to the same map, which is why
    // changes made through it show up in the original.
    explicit Unchecked(HashMap_Generic const& map) : Any(map) {}
    using HashMap_Generic::extendChecked;
};

TEST(HashMapClass, ExtendingUncheckedThrowsForAKeyThatIsNotImmutableAndChangesNothing)
{
    // The Integer types of this map play no part in extendChecked, as the text key merged at the
    // end shows. What it still insists on is that keys are immutable.
    auto const map = integers(List<Any>{List<Any>{1, 10}});
    Recorder recorder(map);
    // Pairs from something that is not a hash map, the second of which has a list for its key.
    List<Any> const pairs{List<Any>{2, 20}, List<Any>{List<Any>{}, 30}, List<Any>{3, 30}};
    Unchecked const unchecked(map);
    try {
        unchecked.extendChecked(internal::unchecked_cast<I_Map_Generic>(pairs));
        // Reached only when nothing was thrown, which would mean that a mutable key had been let
        // through.
        ADD_FAILURE() << "no exception";
    } catch (internal::bad_option_access const& failure) {
        EXPECT_EQ(std::string(failure.what()), "[Option<I_Immutable>] Bad option access.");
    }
    // The pair {2, 20} stands before the bad one and is fine by itself, yet it is absent. The keys
    // are therefore all examined before the first write, and no watcher hears of a merge that
    // fails.
    EXPECT_EQ(shown(map.collect()), "[[1,10]]");
    EXPECT_THAT(recorder.take(), testing::IsEmpty());

    // Keys that are all immutable merge, unchecked against the map's types.
    EXPECT_TRUE(
        unchecked.extendChecked(internal::unchecked_cast<I_Map_Generic>(List<Any>{List<Any>{"a", 5}})).has_value());
    EXPECT_EQ(shown(map.collect()), "[[1,10],['a',5]]");
}

TEST(HashMapClass, SwapNeedsEqualTypesAndTwoThreadsSwappingOnePairFinish)
{
    auto const a = integers(List<Any>{List<Any>{1, 10}});
    auto const b = integers(List<Any>{List<Any>{2, 20}});
    // This map differs from the others in its key type alone, which is enough for swap to refuse
    // it.
    auto const other = HashMap_Generic::cast(made<String, Integer>()).unwrap();
    EXPECT_EQ(shown(member(a, "swap", other)), "Types mismatch.");
    EXPECT_EQ(shown(member(a, "swap", a)), "none");
    EXPECT_EQ(shown(a.collect()), "[[1,10]]");
    auto const swap = HashMap_Generic::getClass().definedMethod(HashMap_Generic::$swap).unwrap();
    EXPECT_EQ(I_HasDoc::cast(swap).unwrap().doc(), "Swaps elements of two hash-maps.");

    auto const swapMany = [](HashMap_Generic const& x, HashMap_Generic const& y) {
        for (int round = 0; round < 20000; ++round)
            ASSERT_TRUE(x.swap(y).has_value());
    };
    // The threads name the same two maps in opposite order. If swap locked its operands in the
    // order given, each thread could hold one map and wait for the other, and the joins would not
    // return.
    std::thread forth(swapMany, a, b), back(swapMany, b, a);
    forth.join();
    back.join();
    // Each thread swaps 20000 times, 40000 in all. An even number of whole swaps puts the items
    // back where they began, whatever the interleaving, so a different result means that a swap
    // was torn or lost.
    EXPECT_EQ(shown(a.collect()), "[[1,10]]");
    EXPECT_EQ(shown(b.collect()), "[[2,20]]");
}

TEST(HashMapClass, AWatcherMayChangeTheMapItWatches)
{
    auto const map = integers(List<Any>());
    // The watcher calls set from inside a notification of the same map. Setting 1 leads to 2, and
    // setting 2 leads to 3; the test for less than 3 then ends the recursion. Keys that are not
    // integers are ignored.
    Any const watcher = internal::make_closure([map](int64_t, Any const& key) {
        if (auto const number = Integer::cast(key); number && number.unwrap().value() < 3) {
            EXPECT_TRUE(map.set(number.unwrap().value() + 1, 0).has_value());
        }
    });
    internal::object_of(map)->watch(watcher);
    // This call returns after the nested ones, so the map must not be held locked, in a way that
    // shuts out its own thread, while watchers are told.
    ASSERT_TRUE(map.set(1, 0).has_value());
    internal::object_of(map)->unwatch(watcher);
    EXPECT_EQ(shown(map.keys().unwrap()), "[1,2,3]");
}

} // namespace
