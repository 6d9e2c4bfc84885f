/*
 * Runs mutable sequences, maps and sets through their interfaces and compares answers and contents
 * as text. Three tests hand a table of steps to a shared helper, which replays them on a native
 * container, on a scripted class over such a container, and on that scripted object once it has a
 * method of its own, so the three routes must agree. Errors in those tables are returned values,
 * so refusals stand beside ordinary results. The remaining tests cover frozen lists, typed
 * shorthands, partly applied extends, computed truths, boxed values and classes with abstract
 * members.
 */
#include "tests/zelk/collections/script_collections.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Boxed.h"

#include <functional>

namespace zelk::test {
namespace {

// One table row: what to do and the text expected afterwards. The operation takes a const
// interface yet may change the container, because const binds the handle and not the object behind
// it.
template <class Interface>
struct Step {
    std::function<Any(Interface const&)> operation;
    // Empty when the operation answers None; a refused operation is matched by the text of its
    // error.
    char const* answer;
    char const* contents;
};

/// `collection` with a method of its own, which sends every call through the full lookup.
template <class Interface>
Interface with_own_method(Interface collection)
{
    // The name matches none of the operations in the tables, so the answers must stay the same.
    // The method lands on the object behind the handle, which is why the handle can be returned as
    // it came.
    internal::object_of(collection)->insert_method("unrelated", [] {});
    return collection;
}

/// Tries each step on a fresh container: directly, through a class's methods, and through the lookup by key.
template <class Interface, class Make, class Wrap>
void expect_on_every_path(Make const& make, Wrap const& scripted, std::initializer_list<Step<Interface>> steps)
{
    for (auto const& step : steps) {
        for (int path = 0; path < 3; ++path) {
            // `step` has to remain a reference into the list: its address minus begin() is the
            // index that a failure prints.
            SCOPED_TRACE(testing::Message() << "step " << &step - steps.begin() << ", path " << path);
            // Made anew for each path, not just for each step, since a step such as clear() would
            // leave nothing for the next path to work on.
            auto const storage = make();
            // The handles lead to the same storage, but one of them is used per round. The wrapper
            // is made twice so that the extra method goes onto the third entry and the second
            // stays without it.
            Interface const paths[] = {storage, scripted(storage), with_own_method(scripted(storage))};
            Any const answer = step.operation(paths[path]);
            EXPECT_EQ(is<None>(answer) ? "" : shown(answer), step.answer);
            // Read back through the path that made the change, so the wrapper's view of its
            // contents is checked together with the storage.
            EXPECT_EQ(shown(paths[path].collect()), step.contents);
        }
    }
}

TEST(MutableSequence, AClassWithOnlyTheAbstractMembersAgreesWithAList)
{
    // Negative positions count from the end of the three elements: at(-4) becomes -4 + 3 = -1,
    // which is the index the error names, and indexOf(1, -2) starts at 1 and finds the 1 at index
    // 2. Searches, slices and appendAt clamp a position that is still negative to 0, so
    // appendAt(-100, 5) puts 5 in front. removeAt(1, -1) takes everything from index 1 on.
    // extend(s) is given the list itself and must stop after the three elements it had at the
    // start.
    expect_on_every_path<I_MutableSequence_Generic>(
        [] { return List<Integer>{1, 2, 1}; }, scripted_sequence,
        {
            {[](auto& s) { return s.at(-4); }, "Index out of range: -1.", "[1,2,1]"},
            {[](auto& s) { return s.atOr(3, 9); }, "9", "[1,2,1]"},
            {[](auto& s) { return s.count(1); }, "2", "[1,2,1]"},
            {[](auto& s) { return s.indexOf(1, -2); }, "2", "[1,2,1]"},
            {[](auto& s) { return s.indexOf(1, -100); }, "0", "[1,2,1]"},
            {[](auto& s) { return s.lastIndexOf(1, 1); }, "0", "[1,2,1]"},
            {[](auto& s) { return s.isEmpty(); }, "false", "[1,2,1]"},
            {[](auto& s) { return s.sliced(1); }, "[2,1]", "[1,2,1]"},
            {[](auto& s) { return s.sliced(-10, -1); }, "[1,2]", "[1,2,1]"},
            {[](auto& s) { return s.sliced(2, 1); }, "[]", "[1,2,1]"},
            {[](auto& s) { return s.append("a"); }, "[List<Integer>::append] An invalid object a.", "[1,2,1]"},
            {[](auto& s) { return s.appendAt(-1, 5); }, "", "[1,2,5,1]"},
            {[](auto& s) { return s.appendAt(-100, 5); }, "", "[5,1,2,1]"},
            {[](auto& s) { return s.extend(s); }, "", "[1,2,1,1,2,1]"},
            {[](auto& s) { return s.pop(1); }, "2", "[1,1]"},
            {[](auto& s) { return s.removeAt(1, -1); }, "", "[1]"},
            {[](auto& s) { return s.removeOne(1); }, "true", "[2,1]"},
            {[](auto& s) { return s.removeAll(1); }, "2", "[2]"},
            {[](auto& s) { return s.removeIf([](int n) { return n == 2; }); }, "1", "[1,1]"},
            {[](auto& s) { return s.swapItemsAt(1, -1); }, "", "[1,1,2]"},
            {[](auto& s) { return s.swapItemsAt(0, 5); }, "Index out of range: 5.", "[1,2,1]"},
            {[](auto& s) { return s.clear(); }, "", "[]"},
        });
}

// Pins the order of the checks on a frozen list: the type of the item comes first, then the index
// for set, then the freeze.
TEST(MutableSequence, AFrozenListTestsTypesFirstAndAllowsWhatChangesNothing)
{
    List<Integer> const typed{1, 2};
    internal::object_of(typed)->freeze();
    // A second handle on the frozen object. The generic interface accepts arguments of a wrong
    // type, which the typed list would not let the test express.
    I_MutableSequence_Generic const list = typed;

    EXPECT_EQ(error_message(list.set(0, "a")), "[List<Integer>::set] An invalid object: a.");
    // The value fits and the list is frozen, yet the index is what gets reported, so set looks at
    // its range before the freeze.
    EXPECT_EQ(error_message(list.set(9, 1)), "Index out of range: 9.");
    EXPECT_EQ(error_message(list.append("a")), "[List<Integer>::append] An invalid object a.");
    EXPECT_EQ(error_message(list.appendAt(0, "a")), "[List<Integer>::appendAt] An invalid object.");
    // pop(9) has no such index and removeOne(9) no such element, but both still answer that the
    // list is frozen, unlike set(9, 1) above. The answer must be the one shared frozen error, so
    // identity is compared and not text.
    for (Any const& refused : {Any(list.append(3)), Any(list.set(0, 2)), Any(list.pop(9)), Any(list.removeOne(9)),
                               Any(list.clear()), Any(list.swapItemsAt(0, 1))})
        EXPECT_TRUE(same_object(refused, Error::frozen()));
    // These leave the list as it was: element 0 already is 1, positions 1 and -1 are the same slot
    // in a list of two, and the extension is empty.
    for (auto const& allowed : {list.set(0, 1), list.swapItemsAt(1, -1), list.extend(List<Any>())})
        EXPECT_TRUE(allowed.has_value());
}

TEST(MutableSequence, TypedShorthandsSaturateAndDropTheirErrors)
{
    I_MutableSequence<Integer> const list = List<Integer>{1, 2, 3, 4};
    // Adding the count to the start would overflow int64_t, so the end has to saturate at the
    // length of the list.
    EXPECT_EQ(shown(list.mid(1, INT64_MAX)), "[2,3,4]");
    // INT64_MIN has no positive counterpart in 64 bits. A negative count drops nothing, so the
    // whole list comes back.
    EXPECT_EQ(shown(list.chopped(INT64_MIN)), "[1,2,3,4]");
    EXPECT_EQ(shown(list.last(2)), "[3,4]");
    EXPECT_FALSE(list.atOrNone(4));
    // Counts of -1 and 9 do not fit a list of four and leave it alone without reporting anything;
    // 2 then cuts it to [1,2]. If 9 emptied the list instead, the next line could not take a 2.
    for (int64_t const count : {-1, 9, 2})
        list.chop(count);
    EXPECT_EQ(list.takeLast(), 2);
    list.pop_front();
    // takeLast and pop_front have used up [1,2]. takeFirst must return an element, so on the empty
    // list it throws where the calls above kept quiet.
    EXPECT_THROW(list.takeFirst(), Error);
}

TEST(MutableMap, AClassWithOnlyTheAbstractMembersAgreesWithAHashMap)
{
    // The cast is unchecked, so it relies on the braces of I_Map building a HashMap with these
    // same type arguments.
    auto const make = [] {
        return internal::unchecked_cast<HashMap<String, Integer>>(I_Map<String, Integer>{{"a", 1}, {"b", 2}});
    };
    char const* const unchanged = "[['a',1],['b',2]]";
    // Reading with a key of an impossible type is no error: get(List<Any>(), 9) falls back to its
    // default. Writing is strict, and set names the key or the value it refuses. remove answers
    // the value it took out, here 1, and extend replaces the value of a key that is present, so
    // 'a' goes from 1 to 4 while 'c' is added.
    expect_on_every_path<I_MutableMap_Generic>(
        make, scripted_map,
        {
            {[](auto& m) { return m.get("b"); }, "2", unchanged},
            {[](auto& m) { return m.get(List<Any>(), 9); }, "9", unchanged},
            {[](auto& m) { return m.contains("c"); }, "false", unchanged},
            {[](auto& m) { return m.length(); }, "2", unchanged},
            {[](auto& m) { return m.isEmpty(); }, "false", unchanged},
            {[](auto& m) { return m.values(); }, "[1,2]", unchanged},
            {[](auto& m) { return m.set(1, 1); }, "[HashMap<String, Integer>::set] Invalid key: 1.", unchanged},
            {[](auto& m) { return m.set("a", "x"); }, "[HashMap<String, Integer>::set] Invalid value: x.", unchanged},
            {[](auto& m) { return m.remove("a"); }, "1", "[['b',2]]"},
            {[](auto& m) { return m.extend(I_Map<String, Integer>{{"c", 3}, {"a", 4}}); }, "",
             "[['a',4],['b',2],['c',3]]"},
            {[](auto& m) { return m.clear(); }, "", "[]"},
        });
}

/// Gives native maps the text of a value that a map's own `get` answers outside its value type.
struct MapErrors : I_Map_Generic {
    using I_Map_Generic::errorInvalidValue;
};

// values() is put together from the map's keys and what get answers for them, so a scripted get
// can hand it something outside the declared value type. The error has to name the scripted class,
// not the interface.
TEST(Map, AValueOutsideTheValueTypeIsNamedWithTheClassOfTheMap)
{
    // A map whose "get" answers a String for every key of its Integer values.
    Class_Generic const type =
        class_builder("Liar")
            .extends<I_Map<String, Integer>>()
            .override_properties<I_Map_Generic>(property("keys", [](Any const&) { return List<String>{"a"}; }),
                                                property("keysType", [](Any const&) { return String::getType(); }),
                                                property("valuesType", [](Any const&) { return Integer::getType(); }))
            .override_methods<I_Map_Generic>(
                method("contains", [](Any const&, Any const&) { return true; }),
                method("get", [](Any const&, Any const&, Any const&) { return String("x"); }).defaults(Any()))
            .define()
            .unwrap();
    auto const liar = internal::result_cast<I_Map_Generic>(type()).unwrap();
    // The single key "a" leads to get, which answers "x"; that cannot become an Integer, and
    // values() reports it instead of passing it on.
    EXPECT_EQ(shown(liar.values()), "[Liar::values] Unable to cast value: x.");
    // Builds the message directly. It does not judge the value: 7 is an Integer and is still named
    // as invalid.
    EXPECT_EQ(shown(MapErrors::errorInvalidValue(liar, 7)), "[Liar::get] Returned invalid value: 7.");
}

// A HashMap checks the whole argument of extend before it stores anything. The pair "a" is valid
// in both extends below, and the map must be empty at the end even so.
TEST(MutableMap, AHashMapTakesAllPairsOrNoneAndNoKeyOfAWiderType)
{
    HashMap<String, Integer> const map;
    EXPECT_EQ(error_message(I_MutableMap_Generic(map).extend(I_Map<String, Any>{{"a", 1}, {"b", "x"}})),
              "[HashMap<String, Integer>::extend] Invalid value: x.");
    EXPECT_EQ(
        error_message(I_MutableMap_Generic(map).extend(I_Map<I_Immutable, Integer>{{String("a"), 1}, {Integer(2), 2}})),
        "[HashMap<String, Integer>::extend] Invalid key: 2.");
    // The cast to wider keys succeeds and gives another handle on the same map. Integer(1) suits
    // the handle's key type, so it is the map's own key type that has to refuse it.
    auto const wider = I_MutableMap<I_Immutable, Integer>::cast(map).unwrap();
    EXPECT_EQ(error_message(wider.set(Integer(1), 1)), "[HashMap<String, Integer>::set] Invalid key: 1.");
    EXPECT_TRUE(map.empty());
}

// The inherited extend sets one pair after another, so pairs before the refused one stay. This
// differs from HashMap's own extend, which stores nothing when a pair is refused.
TEST(MutableMap, TheDefaultExtendTakesAMapWithImmutableKeysAndStopsAtTheFirstRefusedPair)
{
    struct Case {
        Any other;
        char const* answer;
        char const* contents;
    };
    // In the second case 'b' is stored before the key 4 is refused by the HashMap beneath the
    // wrapper, and the message therefore names set. In the third the argument is no map, so the
    // call fails before any pair is tried.
    for (auto const& [other, answer, contents] : {
             Case{I_Map<String, Integer>{{"b", 2}}, "", "[['a',1],['b',2]]"},
             Case{I_Map<I_Immutable, Any>{{String("b"), 2}, {Integer(4), "x"}},
                  "[HashMap<String, Integer>::set] Invalid key: 4.", "[['a',1],['b',2]]"},
             Case{Integer(5), "Expected argument of type 'I_Map<I_Immutable, Any>' but got '5' instead.\n",
                  "[['a',1]]"},
         }) {
        SCOPED_TRACE(shown(other));
        auto const map =
            scripted_map(internal::unchecked_cast<HashMap<String, Integer>>(I_Map<String, Integer>{{"a", 1}}));
        // Calling by name lets an argument of a wrong type through to the check at run time.
        Any const result = call_method(map, "extend", other);
        EXPECT_EQ(is<None>(result) ? "" : shown(result), answer);
        EXPECT_EQ(shown(map.collect()), contents);
    }
}

TEST(MutableSet, AClassWithOnlyTheAbstractMembersAgreesWithAHashSet)
{
    // Asking for something a set of integers cannot hold answers false, while inserting it is an
    // error. insert answers whether the set changed, so a second 2 gives false, and extend passes
    // over the repeated 3 and the 1 already there.
    expect_on_every_path<I_MutableSet_Generic>(
        [] { return internal::unchecked_cast<HashSet<Integer>>(I_Set<Integer>{1, 2}); }, scripted_set,
        {
            {[](auto& s) { return s.contains(List<Any>()); }, "false", "[1,2]"},
            {[](auto& s) { return s.isEmpty(); }, "false", "[1,2]"},
            {[](auto& s) { return s.insert(2); }, "false", "[1,2]"},
            {[](auto& s) { return s.insert("a"); }, "[HashSet<Integer>::insert] An invalid object: a.", "[1,2]"},
            {[](auto& s) { return s.remove(1); }, "true", "[2]"},
            {[](auto& s) { return s.extend(List<Integer>{3, 1, 3}); }, "", "[1,2,3]"},
            {[](auto& s) { return s.clear(); }, "", "[]"},
        });
}

// The interface must hand a computed Boolean on as it is. Reading it to build a plain Boolean
// would run the computation early and lose the object's identity.
TEST(MutableSet, AnswersATruthThatItsMembersStillComputeAsThatVeryComputedValue)
{
    Computed_Generic const late = Computed_Generic::createInstance(Boolean::getType(), [] { return Boolean(true); });
    // Serves as contains, insert and remove alike. The cast puts the pending value into the
    // Boolean result without evaluating it.
    auto const later = [=](Any const&, Any const&) -> Result<Boolean> {
        return internal::unchecked_cast<Computed<Boolean>>(late);
    };
    // Backs the members that the class must define but that this test does not look at: length,
    // iteration and clear.
    HashSet<Integer> const storage;
    I_MutableSet_Generic const set = storage;
    Class_Generic const answeringSets =
        class_builder("AnsweringSet")
            .extends<I_MutableSet<Integer>>()
            .override_properties<I_Set_Generic>(property("__length__", [=](Any const&) { return set.length(); }))
            .override_methods<I_Iterable_Generic>(method("iter", [=](Any const&) { return set.iter(); }))
            .override_methods<I_Set_Generic>(method("contains", later))
            .override_methods<I_MutableSet_Generic>(method("clear", [=](Any const&) { return set.clear(); }),
                                                    method("insert", later), method("remove", later))
            .define()
            .unwrap();
    I_MutableSet_Generic const answering = internal::result_cast<I_MutableSet_Generic>(answeringSets()).unwrap();
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    for (auto const& [what, answer, given] : {
             Case{"a truth that is still to be computed", answering.contains(1), late},
             {"a truth to be computed for an insertion", answering.insert(1), late},
             {"a truth to be computed for a removal", answering.remove(1), late},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
    // Comes after the three calls and comparisons, so it shows that none of them needed the value.
    EXPECT_FALSE(late.isEvaluated());
}

TEST(MutableSet, TheDefaultExtendTakesAnIterableOfImmutablesAndStopsAtTheFirstRefusedInsert)
{
    struct Case {
        Any items;
        char const* answer;
        char const* contents;
    };
    // The type of the argument is checked as a whole first, and the items are inserted one by one
    // after that. "x" is immutable, so the second list passes the check, 2 goes in, "x" is refused
    // and 3 is not reached. The last list holds a mutable list, fails the check, and leaves even
    // its valid 2 out.
    for (auto const& [items, answer, contents] : {
             Case{List<Any>{2, 3}, "", "[1,2,3]"},
             Case{List<Any>{2, "x", 3}, "[HashSet<Integer>::insert] An invalid object: x.", "[1,2]"},
             Case{Integer(5), "Expected argument of type 'I_Iterable<I_Immutable>' but got '5' instead.\n", "[1]"},
             Case{List<Any>{2, List<Any>()},
                  "Expected argument of type 'I_Iterable<I_Immutable>' but got '<List<Any> [2,<List<Any> []>]>' "
                  "instead.\n",
                  "[1]"},
         }) {
        SCOPED_TRACE(shown(items));
        auto const set = scripted_set(internal::unchecked_cast<HashSet<Integer>>(I_Set<Integer>{1}));
        Any const result = call_method(set, "extend", items);
        EXPECT_EQ(is<None>(result) ? "" : shown(result), answer);
        EXPECT_EQ(shown(set.collect()), contents);
    }
}

TEST(MutableInterfaces, ABoxedNativeValueAnswersTheMutatingMembersItHasWithNotSupported)
{
    Any const boxed = Boxed<int>(7);
    // The unchecked casts give interface handles to an object that is neither a sequence nor a
    // map, so the calls below reach members it does not support.
    auto const sequence = internal::unchecked_cast<I_MutableSequence_Generic>(boxed);
    auto const map = internal::unchecked_cast<I_MutableMap_Generic>(boxed);
    struct Case {
        char const* member;
        std::function<Any()> call;
    };
    // The calls are kept as functions and run inside the loop; they capture by reference, so the
    // handles above must outlive it.
    for (auto const& [member, call] : {
             Case{"append", [&] { return Any(sequence.append(1)); }},
             {"appendAt", [&] { return Any(sequence.appendAt(0, 1)); }},
             {"clear", [&] { return Any(sequence.clear()); }},
             {"pop", [&] { return Any(sequence.pop(0)); }},
             {"removeAt", [&] { return Any(sequence.removeAt(0, 1)); }},
             {"removeOne", [&] { return Any(sequence.removeOne(1)); }},
             {"set", [&] { return Any(sequence.set(0, 1)); }},
             {"map's set", [&] { return Any(map.set(1, 2)); }},
             {"typed map's set",
              [&] { return Any(internal::unchecked_cast<I_MutableMap<Integer, Integer>>(boxed).set(1, 2)); }},
             {"map's remove", [&] { return Any(map.remove(1)); }},
             {"map's clear", [&] { return Any(map.clear()); }},
         })
        EXPECT_EQ(error_message(call()), "Not supported.") << member;
    // The refused calls must not have touched the boxed number. The checked casts below refuse the
    // same object that the unchecked ones let through.
    EXPECT_EQ(Boxed<int>::cast(boxed).unwrap().value(), 7);
    EXPECT_FALSE(I_MutableSequence_Generic::cast(boxed));
    EXPECT_FALSE(I_MutableMap_Generic::cast(boxed));
}

TEST(MutableInterfaces, AMemberThatTheClassLeavesAbstractAnswersAsItsAbstractFunction)
{
    // Such a class makes no instance when it is called; a bare one, as the module registry makes, still answers.
    auto const bare = [](class_builder& type) {
        // Creates the object without calling the class, since calling an abstract class would be
        // refused.
        return internal::unsafe_create_instance(
            internal::object_as<internal::object_value_class>(type.abstract().define().unwrap()));
    };
    Any const sequence = bare(class_builder("HollowSequence").extends<I_MutableSequence<Any>>());
    Any const map = bare(class_builder("HollowMap").extends<I_MutableMap<String, Any>>());
    Any const set = bare(class_builder("HollowSet").extends<I_MutableSet<Integer>>());
    // The checked cast succeeds because the class extends the interface, even though its members
    // have no implementation.
    auto const asSequence = [&] { return I_MutableSequence_Generic::cast(sequence).unwrap(); };
    struct Case {
        std::function<Any()> call;
        char const* answer;
    };
    // The name in brackets is the abstract member that was reached, not the one that was called:
    // removeAll ends at removeOne, and swapItemsAt at at, as it reads the elements before it
    // writes them.
    for (auto const& [call, answer] : {
             Case{[&] { return asSequence().append(1); }, "[append] Unable to call an abstract function."},
             {[&] { return call_method(sequence, "appendAt", 0, 1); },
              "[appendAt] Unable to call an abstract function."},
             // The defaults pass on what the abstract members they call answer.
             {[&] { return asSequence().removeAll(1); }, "[removeOne] Unable to call an abstract function."},
             {[&] { return asSequence().extend(List<Any>{1}); }, "[append] Unable to call an abstract function."},
             {[&] { return asSequence().swapItemsAt(0, 1); }, "[at] Unable to call an abstract function."},
             {[&] { return I_MutableMap_Generic::cast(map).unwrap().set(String("k"), 1); },
              "[set] Unable to call an abstract function."},
             {[&] { return call_method(map, "contains", String("k")); },
              "[contains] Unable to call an abstract function."},
             {[&] { return I_MutableSet_Generic::cast(set).unwrap().insert(1); },
              "[insert] Unable to call an abstract function."},
             // A name that no class declares is still missing.
             {[&] { return call_method(set, "shuffle"); }, "HollowSet: Method not found: shuffle"},
         })
        EXPECT_EQ(shown(call()), answer);
    // The lookup finds implementations only.
    EXPECT_FALSE(method_of(sequence, I_MutableSequence_Generic::$append));
}

} // namespace
} // namespace zelk::test
