/*
 * Checks how the list, tuple, map and set objects change, notify, search, load placeholders and
 * deep copy. Most tests loop over a table of cases whose callables do one operation on a fresh
 * container, then compare the answer, the stored items and often the messages heard as short
 * texts. Several let script callbacks, finalizers or placeholder loads run in the middle of an
 * operation and alter the same container, so that an operation holding its lock or trusting old
 * slot numbers would show. Such a callback is armed just before the operation and disarms itself
 * when it first runs. The `plain` overloads turn each kind of answer into text, so that one table
 * can hold them all.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/List.h"
#include "zelk/core/results.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_external.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/String.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;

namespace {

/// A value as the watchers' texts show it ("[1,2]", "true"), or the message of an Error.
std::string plain(Any const& value)
{
    // The Error test comes first because an Error also has a display text, such as "<Error
    // broken>", which would hide the bare message that the cases compare.
    return is_error_result(value) ? error_message(value) : display_values({&value, 1}).toStdString();
}

std::string plain(bool answer)
{
    return answer ? "true" : "false";
}

std::string plain(any_vector const& items)
{
    // The items removed by a pop_at read as a list, "[2,3]", and "[]" when none were removed.
    return plain(make_list_of(items));
}

// Success gives the empty text, so an expected "" in a table means that the operation succeeded,
// not that its answer goes unchecked.
std::string plain(Result<None> const& result)
{
    return result.is_error() ? error_message(result) : "";
}

/// The list [1,2,3], frozen or not.
Any one_two_three(bool frozen)
{
    // Each call makes a new list, so a case never sees the changes or the frozen flag of an
    // earlier one.
    Any const value = make_list_of({1, 2, 3});
    if (frozen)
        object_of(value)->freeze();
    return value;
}

/// The owner of placeholders, of a class named `name`, whose "loadObject" first runs `during` when that is set, and
/// then answers `load` of the index.
Any placeholder_owner(char const* name, std::function<void()>& during, std::function<Any(int64_t)> load)
{
    // `during` is held by reference, so a test can arm it after the owner exists, and it must live
    // as long as loads can happen. `load` is copied into the method, so a temporary lambda may be
    // passed.
    Class_Generic const loader = class_builder(name)
                                     .methods(method("loadObject",
                                                     [&during, load](Any const&, int64_t index) -> Any {
                                                         // Emptying `during` before it is called makes it run
                                                         // once only: a load that it causes itself, or a
                                                         // later load, finds nothing to run.
                                                         if (auto meddle = std::exchange(during, {}))
                                                             meddle();
                                                         return load(index);
                                                     }))
                                     .define()
                                     .unwrap();
    return I_Callable_Generic(loader)();
}

/// A new map whose one key "k" holds `value`.
Any map_of_k(Any const& value)
{
    Any const map = adopt(new object_value_hash_map());
    object_as<object_value_hash_map>(map).set(String("k"), value);
    return map;
}

} // namespace

// Each case runs on [1,2,3], once unfrozen and once frozen. The watcher is called from within the
// operation and copies the list's items, so the test covers both the order, change first and
// message second, and the release of the lock before watchers are told.
TEST(ListObject, EachChangeSendsItsMessageUnlockedAndTheFrozenRuleOfItsOperation)
{
    // `answer` and `after` hold for a list that is not frozen, `frozen` and `frozenAfter` for one that is: an
    // operation whose caller tests the flag changes a frozen list too.
    struct Case {
        char const* name;
        std::function<std::string(object_value_list&)> change;
        // The text of `plain` for whatever the operation returns: "true" or "false", a count, the
        // removed items, "" for success or an Error's message.
        std::string answer;
        // Each text is the message number, a space and what it carries. For example, set(0, 9) on
        // [1,2,3] gives "15 [0,1,9]": the slot, the item that was there and the new item.
        std::vector<std::string> messages;
        std::string after;
        // When this equals `answer`, the frozen run is taken to have gone ahead like the unfrozen
        // one, and the same `messages` are expected of it. A refusal must therefore have an answer
        // of its own here.
        std::string frozen;
        std::string frozenAfter;
    };
    // Chooses 2 and 3 of [1,2,3], so remove_if answers "2" and leaves [1]. The table's lambda
    // refers to it, so it is declared before the table.
    auto const larger = I_Callable<Boolean>([](Integer const& item) { return item.value() > 1; });
    // A negative index counts from the end: append_at(-1, 9) on three items inserts at slot 2.
    // append_at clamps what is still negative, so -10 inserts at 0, while set, pop and
    // swap_items_at report it after adding the length: -4 gives -4 + 3 = "-1". A count too large
    // is cut to what is there, so pop_at(1, 10) tells "14 [1,2]". pop_at(1, 0) still sends a
    // message though nothing goes, but pop_at(3, 1), starting past the last item, sends none.
    Case const cases[] = {
        {"append", [](auto& l) { return plain(l.append(9)); }, "true", {"13 [3,9]"}, "[1,2,3,9]", "false", "[1,2,3]"},
        {"append_at",
         [](auto& l) { return plain(l.append_at(-1, 9)); },
         "true",
         {"13 [2,9]"},
         "[1,2,9,3]",
         "false",
         "[1,2,3]"},
        {"append_at before the start",
         [](auto& l) { return plain(l.append_at(-10, 9)); },
         "true",
         {"13 [0,9]"},
         "[9,1,2,3]",
         "false",
         "[1,2,3]"},
        {"extend",
         [](auto& l) { return plain(l.extend({8, 9})); },
         "true",
         {"12 [8,9]"},
         "[1,2,3,8,9]",
         "false",
         "[1,2,3]"},
        {"extend by one",
         [](auto& l) { return plain(l.extend({9})); },
         "true",
         {"13 [3,9]"},
         "[1,2,3,9]",
         "false",
         "[1,2,3]"},
        {"extend by none", [](auto& l) { return plain(l.extend({})); }, "true", {}, "[1,2,3]", "true", "[1,2,3]"},
        {"set",
         [](auto& l) { return plain(l.set(0, 9)); },
         "",
         {"15 [0,1,9]"},
         "[9,2,3]",
         "Cannot modify frozen value",
         "[1,2,3]"},
        {"set to the same", [](auto& l) { return plain(l.set(-3, 1)); }, "", {}, "[1,2,3]", "", "[1,2,3]"},
        {"set out of range",
         [](auto& l) { return plain(l.set(-4, 9)); },
         "Index out of range: -1.",
         {},
         "[1,2,3]",
         "Index out of range: -1.",
         "[1,2,3]"},
        {"pop", [](auto& l) { return plain(l.pop(-1)); }, "3", {"14 [2,1]"}, "[1,2]", "3", "[1,2]"},
        {"pop_at", [](auto& l) { return plain(l.pop_at(1, 10)); }, "[2,3]", {"14 [1,2]"}, "[1]", "[2,3]", "[1]"},
        {"pop_at none", [](auto& l) { return plain(l.pop_at(1, 0)); }, "[]", {"14 [1,0]"}, "[1,2,3]", "[]", "[1,2,3]"},
        {"pop_at out of range", [](auto& l) { return plain(l.pop_at(3, 1)); }, "[]", {}, "[1,2,3]", "[]", "[1,2,3]"},
        {"remove_at",
         [](auto& l) { return plain(l.remove_at(0, 2)); },
         "",
         {"14 [0,2]"},
         "[3]",
         "Cannot modify frozen value",
         "[1,2,3]"},
        {"remove_one", [](auto& l) { return plain(l.remove_one(2)); }, "true", {"14 [1,1]"}, "[1,3]", "true", "[1,3]"},
        {"remove_raw", [](auto& l) { return plain(l.remove_raw(2)); }, "true", {"14 [1,1]"}, "[1,3]", "true", "[1,3]"},
        {"remove_all",
         [](auto& l) { return plain(Any(uint64_t{l.remove_all(3)})); },
         "1",
         {"7 none"},
         "[1,2]",
         "1",
         "[1,2]"},
        {"remove_all of nothing",
         [](auto& l) { return plain(Any(uint64_t{l.remove_all(4)})); },
         "0",
         {},
         "[1,2,3]",
         "0",
         "[1,2,3]"},
        {"remove_if",
         [&](auto& l) { return plain(l.remove_if(larger)); },
         "2",
         {"7 none"},
         "[1]",
         "Cannot modify frozen value",
         "[1,2,3]"},
        {"clear", [](auto& l) { return plain(l.clear()); }, "true", {"11 none"}, "[]", "false", "[1,2,3]"},
        {"shrink", [](auto& l) { return plain(l.shrink(1)); }, "true", {"14 [1,2]"}, "[1]", "false", "[1,2,3]"},
        {"shrink to more", [](auto& l) { return plain(l.shrink(5)); }, "true", {}, "[1,2,3]", "true", "[1,2,3]"},
        {"reverse", [](auto& l) { return plain(l.reverse()); }, "true", {"7 none"}, "[3,2,1]", "false", "[1,2,3]"},
        {"swap_items_at",
         [](auto& l) { return plain(l.swap_items_at(0, -1)); },
         "",
         {"7 none"},
         "[3,2,1]",
         "Cannot modify frozen value",
         "[1,2,3]"},
        {"swap_items_at of one place",
         [](auto& l) { return plain(l.swap_items_at(1, -2)); },
         "",
         {},
         "[1,2,3]",
         "",
         "[1,2,3]"},
        {"swap_items_at out of range",
         [](auto& l) { return plain(l.swap_items_at(0, 5)); },
         "Index out of range: 5.",
         {},
         "[1,2,3]",
         "Index out of range: 5.",
         "[1,2,3]"},
        {"swap_items_at with both out of range",
         [](auto& l) { return plain(l.swap_items_at(-4, 5)); },
         "Index out of range: -1.",
         {},
         "[1,2,3]",
         "Index out of range: -1.",
         "[1,2,3]"},
        {"at out of range",
         [](auto& l) { return plain(l.at(3)); },
         "Index out of range: 3.",
         {},
         "[1,2,3]",
         "Index out of range: 3.",
         "[1,2,3]"},
        {"pop out of range",
         [](auto& l) { return plain(l.pop(-4)); },
         "Index out of range: -1.",
         {},
         "[1,2,3]",
         "Index out of range: -1.",
         "[1,2,3]"},
        {"remove_at out of range",
         [](auto& l) { return plain(l.remove_at(3, 1)); },
         "Index out of range: 3.",
         {},
         "[1,2,3]",
         "Cannot modify frozen value",
         "[1,2,3]"},
        {"swap with itself", [](auto& l) { return plain(l.swap(l)); }, "true", {}, "[1,2,3]", "false", "[1,2,3]"},
    };
    for (auto const& [name, change, answer, messages, after, frozen, frozenAfter] : cases) {
        for (bool const isFrozen : {false, true}) {
            // Declared before `value`, so it outlives the list and the watcher that writes to it.
            std::vector<std::string> heard;
            Any const value = one_two_three(isFrozen);
            auto& list = object_as<object_value_list>(value);
            // The watcher reads the list, which it could not do under the list's lock, and finds the change made.
            list.watch(make_closure([&](int64_t message, Any const& told) {
                // The list also sends this when it dies at the end of the round, when its items
                // are no longer to be read or compared with `after`.
                if (message == int64_t(MessageId::DESTROYING))
                    return;
                heard.push_back(std::to_string(message) + " " + plain(told));
                // `after` serves for the frozen run too, because a frozen list sends messages only
                // in the cases where it changes just as an unfrozen one does.
                EXPECT_EQ(plain(make_list_of(list.copy_items_unsafe())), after) << name;
            }));
            EXPECT_EQ(change(list), isFrozen ? frozen : answer) << name << (isFrozen ? ", frozen" : "");
            EXPECT_EQ(plain(make_list_of(list.copy_items_unsafe())), isFrozen ? frozenAfter : after) << name;
            // A frozen list that refuses the change tells nobody.
            EXPECT_EQ(heard, isFrozen && frozen != answer ? std::vector<std::string>{} : messages) << name;
        }
    }
}

TEST(ListObject, ASwapTellsBothListsAndOppositeSwapsFinish)
{
    Any const left = make_list_of({1});
    Any const right = make_list_of({2, 3});
    // Both recorders are attached before the swap, since each list has to send its own message.
    // take() also empties the recorder, which the check after the refused swap relies on.
    Recorder leftHeard(left), rightHeard(right);
    EXPECT_TRUE(object_as<object_value_list>(left).swap(object_as<object_value_list>(right)));
    EXPECT_EQ(plain(left), "[2,3]");
    EXPECT_EQ(plain(right), "[1]");
    EXPECT_EQ(leftHeard.take(), std::vector<std::string>{"7 none"});
    EXPECT_EQ(rightHeard.take(), std::vector<std::string>{"7 none"});

    // One frozen side is enough to refuse the swap. The list that is not frozen must keep its
    // items and send nothing, so the flag of both has to be tested before either is changed.
    object_of(right)->freeze();
    EXPECT_FALSE(object_as<object_value_list>(left).swap(object_as<object_value_list>(right)));
    EXPECT_EQ(plain(left), "[2,3]");
    EXPECT_TRUE(leftHeard.take().empty());
}

TEST(ListObject, RemovedItemsAreReleasedUnlockedSoTheirFinalizersMayReadTheList)
{
    // Each case removes the one instance that the list holds; its finalizer reads the list's length.
    struct Case {
        char const* name;
        std::function<void(object_value_list&)> remove;
    };
    Case const cases[] = {
        {"remove_at", [](auto& l) { l.remove_at(0, 1); }},
        {"remove_if", [](auto& l) { l.remove_if(I_Callable<Boolean>([](Any const&) { return true; })); }},
        {"clear", [](auto& l) { l.clear(); }},
        {"shrink", [](auto& l) { l.shrink(0); }},
        {"set", [](auto& l) { l.set(0, 5); }},
        {"pop", [](auto& l) { l.pop(0); }},
        {"pop_at", [](auto& l) { l.pop_at(0, 1); }},
    };
    // The finalizer reaches the list through this variable, so the list must be stored here before
    // its item is removed.
    Any owner;
    std::vector<size_t> lengths;
    // Reading the length takes part in the test: if an operation dropped the item while still
    // holding the list's lock, this call would come back to a list that is locked.
    Class_Generic const type =
        class_builder("ReadsItsList")
            .finalizer([&](Any const&) { lengths.push_back(object_as<object_value_list>(owner).length()); })
            .define()
            .unwrap();
    for (auto const& [name, remove] : cases) {
        // The instance is a temporary that nothing else keeps, so the list has its only lasting
        // reference and the removal itself triggers the finalizer. A variable holding the instance
        // would put that off and make the case fail.
        owner = make_list_of({type()});
        // Cleared after the assignment, so that a finalizer run by the release of the previous
        // round's list is not counted for this one.
        lengths.clear();
        remove(object_as<object_value_list>(owner));
        // Only the number of finalizer runs is compared. The length read is left open, as the
        // operations differ in what the list then holds: `set` leaves the 5 in the slot, the
        // others leave it empty.
        EXPECT_EQ(lengths.size(), 1u) << name;
    }
    // Releases the list while `lengths`, which the finalizer writes to, still exists; `owner` is
    // declared first and would otherwise be destroyed after it.
    owner = {};
}

TEST(ListObject, AnIsSameMethodThatReadsTheListRunsWhileItIsUnlocked)
{
    Any owner;
    int asked = 0;
    // The helper is given `owner` and `asked` by reference, so the list can be assigned after the
    // class is defined and the number of questions read afterwards.
    Class_Generic const type = same_while_not_empty("SameAsAll", owner, asked);
    Any const first = type();
    owner = make_list_of({first});
    Recorder recorder(owner);
    // The new instance counts as the same as `first`, so the set succeeds without storing it: slot
    // 0 keeps `first` and no message goes out.
    EXPECT_EQ(plain(object_as<object_value_list>(owner).set(0, type())), "");
    // Without this check the test would also pass if `set` never called the method, and would then
    // say nothing about the lock.
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(same_object(object_as<object_value_list>(owner).at(0), first));
    EXPECT_TRUE(recorder.take().empty());
    owner = {};
}

TEST(ListObject, ASlowRemovalTakesTheItemFoundWhereItLiesNowAndGoesOnOnlyOnceItIsGone)
{
    // Every instance of the class equals every value, so each comparison ends the search unless the item compared has
    // left the list; `meddle` is what comparing `first` does to the list [first, second] meanwhile.
    struct Case {
        char const* what;
        std::function<void(object_value_list&, Any const& stranger)> meddle;
        char const* compared;
        bool removed;
        char const* after;
        char const* lastHeard;
    };
    // The list starts as [first, second]. With "replaces it", `first` compares equal but is no
    // longer stored, so the search goes on to `second` and removes it from slot 1: "14 [1,1]".
    // With "inserts before it", the list has become [stranger, first, second], so `first` is still
    // there but in slot 1, and it is removed from there without asking `second`.
    Case const cases[] = {
        {"nothing", [](auto&, Any const&) {}, "first", true, "second", "14 [0,1]"},
        {"replaces it", [](auto& l, Any const& stranger) { l.set(0, stranger); }, "first second", true, "stranger",
         "14 [1,1]"},
        // `second` has moved down to slot 0 by the time that it is found equal.
        {"removes it", [](auto& l, Any const&) { l.remove_at(0, 1); }, "first second", true, "", "14 [0,1]"},
        {"inserts before it", [](auto& l, Any const& stranger) { l.append_at(0, stranger); }, "first", true,
         "stranger second", "14 [1,1]"},
    };
    Any owner;
    std::function<void(object_value_list&, Any const&)> meddle;
    // Keyed by the object's address, so items are told apart by identity. Their own comparison
    // could not do it, since every instance equals everything.
    std::map<object_value const*, std::string> names;
    std::string compared;
    Any stranger;
    Class_Generic const type =
        class_builder("EqualToAll")
            .methods(method("__compare__",
                            [&](Any const& self, Any const&) {
                                std::string const& name = names[object_of(self)];
                                compared += (compared.empty() ? "" : " ") + name;
                                // `meddle` is emptied whichever item is compared, and the change
                                // runs only if that item is `first`. It can therefore happen once
                                // at most, and a comparison made during the change does not start
                                // it again.
                                if (auto change = std::exchange(meddle, {}); change && name == "first")
                                    change(object_as<object_value_list>(owner), stranger);
                                return Ordering(Ordering::EQUAL);
                            }))
            .define()
            .unwrap();
    Any const first = type(), second = type();
    stranger = type();
    // Filled only once the instances exist. The method refers to the map itself, so it sees these
    // names when the comparisons start.
    names = {{object_of(first), "first"}, {object_of(second), "second"}, {object_of(stranger), "stranger"}};
    auto const namesIn = [&](object_value_list const& list) {
        std::string text;
        for (Any const& item : list.copy_items_unsafe())
            text += (text.empty() ? "" : " ") + names[object_of(item)];
        return text;
    };
    for (auto const& [what, change, expectCompared, removed, after, lastHeard] : cases) {
        owner = make_list_of({first, second});
        auto& list = object_as<object_value_list>(owner);
        Recorder recorder(owner);
        // Armed after the list and its recorder are ready, so only a comparison made by remove_one
        // can set it off.
        meddle = change;
        compared.clear();
        // The 7 is arbitrary: the items' class answers EQUAL to any value.
        EXPECT_EQ(list.remove_one(7), removed) << what;
        EXPECT_EQ(compared, expectCompared) << what;
        EXPECT_EQ(namesIn(list), after) << what;
        // Meddling sends messages of its own before the removal does. Only the last one is
        // compared, as it gives the slot from which remove_one took its item.
        std::vector<std::string> const heard = recorder.take();
        EXPECT_EQ(heard.empty() ? "" : heard.back(), lastHeard) << what;
    }
    // Lets go of the list and its items while the locals that their class refers to still exist.
    owner = {};
}

TEST(ListObject, ADecisionMadeUnlockedKeepsToTheItemsThatItCopied)
{
    // Only `second` equals the value or is chosen. The first item asked about changes the list meanwhile; the
    // searches answer from their copy, and the removal of the chosen goes by the objects chosen.
    struct Case {
        char const* what;
        std::vector<char const*> items;
        std::function<void(object_value_list&, std::function<Any(char const*)> const& named)> meddle;
        std::function<std::string(object_value_list&, I_Callable<Boolean> const& choose)> run;
        char const* answer;
        char const* after;
    };
    // In index_of, asking about `first` overwrites slot 1, yet `second` is found at 1 in the copy.
    // last_index_of asks from the end, so its list is stored the other way round to have `first`
    // asked first again. In the first remove_if case the list grows to [first, second, second,
    // stranger]; `second` is chosen once, but both places holding it go, hence the answer "2".
    Case const cases[] = {
        {"index_of",
         {"first", "second"},
         [](auto& l, auto const& named) { l.set(1, named("stranger")); },
         [](auto& l, auto const&) { return std::to_string(l.index_of(7)); },
         "1",
         "first stranger"},
        {"last_index_of",
         {"second", "first"},
         [](auto& l, auto const& named) { l.set(0, named("stranger")); },
         [](auto& l, auto const&) { return std::to_string(l.last_index_of(7)); },
         "0",
         "stranger first"},
        // `second` stored again goes too; `stranger`, never asked about, stays.
        {"remove_if",
         {"first", "second"},
         [](auto& l, auto const& named) {
             l.append(named("second"));
             l.append(named("stranger"));
         },
         [](auto& l, auto const& choose) { return plain(l.remove_if(choose)); },
         "2",
         "first stranger"},
        // An earlier item that goes moves `second` down the list, which its removal by identity finds all the same.
        {"remove_all after a removal before the item",
         {"first", "second"},
         [](auto& l, auto const&) { l.remove_at(0, 1); },
         [](auto& l, auto const&) { return plain(Any(uint64_t{l.remove_all(7)})); },
         "1",
         ""},
        {"remove_if after a removal before the item",
         {"first", "second"},
         [](auto& l, auto const&) { l.remove_at(0, 1); },
         [](auto& l, auto const& choose) { return plain(l.remove_if(choose)); },
         "1",
         ""},
    };
    Any owner;
    std::function<void()> meddle;
    std::map<std::string, Any> byName;
    std::map<object_value const*, std::string> names;
    std::string asked;
    // Shared by the comparison method and the `choose` callable, so searches by value and by
    // predicate leave the same trail in `asked` and set off the change at the same point.
    auto const ask = [&](Any const& item) {
        std::string const& name = names[object_of(item)];
        asked += (asked.empty() ? "" : " ") + name;
        // Emptied before the call, so that a question asked by the change itself cannot start it
        // again.
        if (auto change = std::exchange(meddle, {}))
            change();
        return name == "second";
    };
    Class_Generic const type = class_builder("EqualWhenSecond")
                                   .methods(method("__compare__",
                                                   [&](Any const& self, Any const&) {
                                                       // LESS merely means "not equal" here; the operations
                                                       // under test look only for equality.
                                                       return Ordering(ask(self) ? Ordering::EQUAL : Ordering::LESS);
                                                   }))
                                   .define()
                                   .unwrap();
    for (char const* name : {"first", "second", "stranger"}) {
        byName[name] = type();
        names[object_of(byName[name])] = name;
    }
    auto const named = [&](char const* name) { return byName[name]; };
    I_Callable<Boolean> const choose([&](Any const& item) { return ask(item); });
    for (auto const& [what, items, change, run, answer, after] : cases) {
        any_vector stored;
        for (char const* name : items)
            stored.push_back(named(name));
        owner = make_list_of(std::move(stored));
        auto& list = object_as<object_value_list>(owner);
        // The change is copied into the closure, while `list` is the one of this round. The
        // closure must be used up within the round, which the first question asked sees to.
        meddle = [&, change] { change(list, named); };
        asked.clear();
        EXPECT_EQ(run(list, choose), answer) << what;
        // Two questions in every case: the change made during the first adds none and spares none.
        // The items that remove_if finds appended are not asked about, and `second` is asked about
        // even where it has been overwritten.
        EXPECT_EQ(asked, "first second") << what;
        std::string held;
        for (Any const& item : list.copy_items_unsafe())
            held += (held.empty() ? "" : " ") + names[object_of(item)];
        EXPECT_EQ(held, after) << what;
    }
    owner = {};
}

TEST(ListObject, ARemovalFindsAPlaceholderThatAnEarlierRemovalMovedWhileItLoaded)
{
    // The list is [1, a placeholder of 5]; while the placeholder loads, the 1 may go, and the placeholder with it
    // moves to slot 0, where its loaded value cannot take its place.
    Any owner;
    std::function<void()> during;
    Class_Generic const loader = class_builder("RemovesTheFirstWhileLoading")
                                     .methods(method("loadObject",
                                                     [&](Any const&, int64_t index) -> Any {
                                                         if (auto meddle = std::exchange(during, {}))
                                                             meddle();
                                                         return Integer(index);
                                                     }))
                                     .define()
                                     .unwrap();
    Any const source = I_Callable_Generic(loader)();
    // Takes an Integer, so remove_if has to load the placeholder before it can ask; the loader
    // answers the index, 5, which makes the predicate true.
    I_Callable<Boolean> const isFive([](Integer const& item) { return item.value() == 5; });
    struct Case {
        char const* what;
        std::function<std::string(object_value_list&)> remove;
        char const* answer;
    };
    Case const cases[] = {
        {"remove_one", [](auto& l) { return plain(l.remove_one(5)); }, "true"},
        {"remove_all", [](auto& l) { return plain(Any(uint64_t{l.remove_all(5)})); }, "1"},
        {"remove_if", [&](auto& l) { return plain(l.remove_if(isFive)); }, "1"},
    };
    for (auto const& [what, remove, answer] : cases) {
        for (bool const meanwhile : {false, true}) {
            // A new placeholder for each round, with the index 5 that it also loads as.
            owner = make_list_of({1, adopt(new object_value_external(source, 5, false))});
            auto& list = object_as<object_value_list>(owner);
            // In the other round `during` stays empty and the load changes nothing. Here the list
            // has shrunk to [placeholder] when the load returns, so slot 1, where the search met
            // it, no longer exists and the removal must look for the object again.
            if (meanwhile)
                during = [&] { list.remove_at(0, 1); };
            std::string const where = std::string(what) + (meanwhile ? ", the 1 removed meanwhile" : "");
            // If the 1 went meanwhile, nothing is left: "0 []". Otherwise the 1 alone is left: "1
            // [1]". The answer of the removal is the same in both rounds, as it counts only what
            // it took out itself.
            EXPECT_EQ(remove(list), answer) << where;
            // A placeholder shows no text, so the length tells that it went.
            EXPECT_EQ(std::to_string(list.length()) + " " + plain(owner), meanwhile ? "0 []" : "1 [1]") << where;
        }
    }
    owner = {};
}

TEST(ListObject, RemovingAllRemovesTheValueItselfThoughItWasStoredWhileTheItemsCompared)
{
    // Comparing the one item stores the value that it is compared with; the value's own object goes by identity.
    Any owner;
    bool stored = false;
    Class_Generic const type = class_builder("StoresWhatItMeets")
                                   .methods(method("__compare__",
                                                   [&](Any const&, Any const& other) {
                                                       // Only the first comparison appends, so the value is
                                                       // stored exactly once and a count of 1 is the right
                                                       // answer.
                                                       if (!std::exchange(stored, true))
                                                           object_as<object_value_list>(owner).append(other);
                                                       // No item ever compares equal, so whatever
                                                       // remove_all takes out was not found by comparing
                                                       // with `item`.
                                                       return Ordering(Ordering::LESS);
                                                   }))
                                   .define()
                                   .unwrap();
    Any const item = type();
    // An empty value is tried beside a string, since it has no object of its own and must still be
    // matched as itself.
    for (Any const& value : {Any(String("v")), Any()}) {
        owner = make_list_of({item});
        stored = false;
        EXPECT_EQ(object_as<object_value_list>(owner).remove_all(value), 1u) << value;
        // Shows that the value was really stored during the comparison; the length and the item
        // checked next would look the same if it had never been there.
        EXPECT_TRUE(stored) << value;
        EXPECT_EQ(object_as<object_value_list>(owner).length(), 1u) << value;
        EXPECT_TRUE(same_object(object_as<object_value_list>(owner).at(0), item)) << value;
    }
    owner = {};
}

TEST(ListObject, MessagesIgnoreTheBlockedFlagAndADeepCopyRefusesNone)
{
    Any const value = make_list_of({1});
    auto& list = object_as<object_value_list>(value);
    Recorder recorder(value);
    // Append's message must be heard all the same: 2 goes to slot 1, hence "13 [1,2]".
    list.set_notifications_blocked(true);
    list.append(2);
    EXPECT_EQ(recorder.take(), std::vector<std::string>{"13 [1,2]"});

    EXPECT_EQ(plain(list.deepcopy()), "[1,2]");
    // An empty item stays empty, while the none object is no value that can be copied.
    list.append(Any());
    EXPECT_EQ(plain(list.deepcopy()), "[1,2,none]");
    // Replaces the empty item in slot 2 with the none object. Both display as "none", so the text
    // could not tell them apart, but the deep copy accepts the first and refuses the second.
    list.set(-1, adopt(g_value_none));
    EXPECT_EQ(error_message(list.deepcopy()), "Unable to copy child element: none.");
}

TEST(ContainerObjects, ADeepCopyNamesTheItemThatCannotBeCopiedByItsDisplayText)
{
    Any const none = adopt(g_value_none);
    // An instance of a class that does not extend I_Cloneable and so cannot be deep copied; its
    // display text is "<P>".
    Any const plainObject = class_builder("P").define().unwrap()();
    Any const broken = Error("broken");
    // `broken` is kept in a variable of its own because a weak reference does not keep its target
    // alive.
    Any const weakError = make_weak_ref(broken);
    auto const setOf = [](Any const& item) {
        Any const set = adopt(new object_value_hash_set());
        object_as<object_value_hash_set>(set).insert(item);
        return set;
    };
    struct Case {
        // Wrapped in an Any, so that containers whose deepcopy functions may differ in their
        // return type fit in one table.
        std::function<Any()> deepcopy;
        char const* message;
    };
    // A message of the "Unable to copy" kind means that the container made its own Error, naming
    // the refused item by its display text. A bare "broken" means that the Error found was passed
    // on unchanged. The wording differs by container: "the child element" for a tuple, "child
    // value" for a map or a set.
    for (auto const& [deepcopy, message] : std::initializer_list<Case>{
             {[&] { return Any(object_as<object_value_tuple>(make_tuple_of({1, none})).deepcopy()); },
              "Unable to copy the child element: none."},
             {[&] { return Any(object_as<object_value_hash_map>(map_of_k(none)).deepcopy()); },
              "Unable to copy child value: none."},
             {[&] { return Any(object_as<object_value_hash_map>(map_of_k(plainObject)).deepcopy()); },
              "Unable to copy child value: <P>."},
             {[&] { return Any(object_as<object_value_hash_set>(setOf(plainObject)).deepcopy()); },
              "Unable to copy child value: <P>."},
             // A map passes on the Error of a value that it loads, while one that it holds is no value to copy; a
             // list passes on either.
             {[&] { return Any(object_as<object_value_hash_map>(map_of_k(Error("broken"))).deepcopy()); },
              "Unable to copy child value: <Error broken>."},
             {[&] { return Any(object_as<object_value_list>(make_list_of({Error("broken")})).deepcopy()); }, "broken"},
             // A list or a tuple passes on the Error that a weak reference of it points to.
             {[&] { return Any(object_as<object_value_list>(make_list_of({weakError})).deepcopy()); }, "broken"},
             {[&] { return Any(object_as<object_value_tuple>(make_tuple_of({1, weakError})).deepcopy()); }, "broken"},
         })
        EXPECT_EQ(error_message(deepcopy()), message);
}

TEST(ContainerObjects, AValueLoadedTakesItsPlaceholdersSlotUnlessTheSlotWasWrittenMeanwhile)
{
    // Run inside the load, between the moment the container reads its placeholder and the moment
    // it could put the loaded value back. A write made there has to win over the loaded value.
    std::function<void()> during;
    Any const owner = placeholder_owner("SlotLoader", during, [](int64_t index) { return Integer(index); });
    Any const written = String("written");
    auto const sequence = [](Any const& container) -> object_value_sequence& { return *sequence_object_of(container); };
    auto const map = [](Any const& container) -> object_value_hash_map& {
        return object_as<object_value_hash_map>(container);
    };
    auto const listOf = [](Any const& item) { return make_list_of({item}); };
    auto const tupleOf = [](Any const& item) { return make_tuple_of({item}); };
    auto const at = [&](Any const& c) { return sequence(c).at(0); };
    auto const atOr = [&](Any const& c) { return sequence(c).at_or(0, {}); };
    auto const copied = [&](Any const& c) { return sequence(c).copy_and_load_items()[0]; };
    auto const writeSlot = [&](Any const& c) { sequence(c).set(0, written); };
    // Hands back what is stored without loading it, so looking at the slot does not itself replace
    // a placeholder.
    auto const slot = [&](Any const& c) { return sequence(c).copy_items_unsafe()[0]; };
    struct Case {
        char const* what;
        std::function<Any(Any const& external)> make;
        // Whatever accessor this uses must load the placeholder and give 5, even when the slot has
        // been written to meanwhile.
        std::function<Any(Any const&)> read;
        std::function<void(Any const&)> write;
        std::function<Any(Any const&)> stored;
    };
    Case const cases[] = {
        {"list at", listOf, at, writeSlot, slot},
        {"list at_or", listOf, atOr, writeSlot, slot},
        {"list copy_and_load_items", listOf, copied, writeSlot, slot},
        {"tuple at", tupleOf, at, writeSlot, slot},
        {"tuple copy_and_load_items", tupleOf, copied, writeSlot, slot},
        {"map get", map_of_k, [&](Any const& c) { return map(c).get(String("k"), {}); },
         [&](Any const& c) { map(c).set(String("k"), written); }, [&](Any const& c) { return map(c).values()[0]; }},
        {"map copy_and_load_pairs", map_of_k,
         [&](Any const& c) {
             // Returns from within the loop because the map has a single pair; an empty answer
             // would mean that there was none.
             for (auto const& pair : map(c).copy_and_load_pairs())
                 return pair.value;
             return Any();
         },
         [&](Any const& c) { map(c).set(String("k"), written); }, [&](Any const& c) { return map(c).values()[0]; }},
    };
    for (auto const& [what, make, read, write, stored] : cases) {
        for (bool const meanwhile : {false, true}) {
            Any const container = make(adopt(new object_value_external(owner, 5, false)));
            if (meanwhile)
                during = [&] { write(container); };
            // The reading has to come before the look at the slot, since it is what loads the
            // value and stores it.
            EXPECT_EQ(plain(read(container)), "5") << what << (meanwhile ? ", written meanwhile" : "");
            // Undisturbed, the slot now holds 5 in place of the placeholder. Written to meanwhile,
            // it keeps "written", although the reader was still given the 5 that it asked for.
            EXPECT_EQ(plain(stored(container)), plain(meanwhile ? written : Any(5)))
                << what << (meanwhile ? ", written meanwhile" : "");
        }
    }
}

TEST(ContainerObjects, ATuplesDeepCopyWritesWhatItLoadsBackWhereThePlaceholderStaysWhileAListOrAMapLoadsInItsCopy)
{
    // Index 0 loads as an Error, any other index as itself; `during` runs inside the load.
    int loads = 0;
    std::function<void()> during;
    Any const owner = placeholder_owner("CountingLoader", during, [&](int64_t index) {
        // Counts every load, which shows whether a container kept the loaded value or went back to
        // its placeholder.
        ++loads;
        return index == 0 ? Any(Error("unloadable")) : Any(index);
    });
    Any const written = String("written");
    auto const map = [](Any const& container) -> object_value_hash_map& {
        return object_as<object_value_hash_map>(container);
    };
    auto const writeSlot = [&](Any const& c) { sequence_object_of(c)->set(0, written); };
    // The first item of a container, or the value itself when it is none, as when a copy failed.
    auto const slot = [](Any const& c) {
        // A failed deepcopy gives an Error, not a sequence. It is then returned as it is, so the
        // comparison shows its message instead of following a null pointer.
        auto const* sequence = sequence_object_of(c);
        return sequence ? sequence->copy_items_unsafe()[0] : c;
    };
    auto const value = [&](Any const& c) { return is_kind(c, ObjectType::HASH_MAP) ? map(c).values()[0] : c; };
    struct Case {
        char const* what;
        std::function<Any(Any const& external)> make;
        std::function<Any(Any const&)> deepcopy;
        std::function<void(Any const&)> write;
        std::function<Any(Any const&)> stored;
        // True where the deep copy puts the loaded value into the container copied from, false
        // where that container keeps its placeholder.
        bool writesBack;
    };
    Case const cases[] = {
        {"tuple", [](Any const& item) { return make_tuple_of({item}); },
         [](Any const& c) { return Any(object_as<object_value_tuple>(c).deepcopy()); }, writeSlot, slot, true},
        // A script's road: the class's method, then the interface.
        {"tuple's deepClone", [](Any const& item) { return make_tuple_of({item}); },
         [](Any const& c) { return Any(call_meta_method(I_Cloneable::$deepClone, c)); }, writeSlot, slot, true},
        {"list", [](Any const& item) { return make_list_of({item}); },
         [](Any const& c) { return Any(object_as<object_value_list>(c).deepcopy()); }, writeSlot, slot, false},
        {"map", map_of_k, [&](Any const& c) { return Any(map(c).deepcopy()); },
         [&](Any const& c) { map(c).set(String("k"), written); }, value, false},
    };
    for (auto const& [what, make, deepcopy, write, stored, writesBack] : cases) {
        // Two deep copies: a value written back is not loaded again.
        Any external = adopt(new object_value_external(owner, 5, false));
        Any container = make(external);
        loads = 0;
        // A tuple's first copy replaces the placeholder with 5, so the second finds a plain value
        // and `loads` stays at 1. A list or a map keeps its placeholder and loads once for each
        // copy, which makes 2.
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(plain(stored(deepcopy(container))), "5") << what;
        EXPECT_EQ(loads, writesBack ? 1 : 2) << what;
        if (writesBack)
            EXPECT_EQ(plain(stored(container)), "5") << what;
        else
            EXPECT_TRUE(same_object(stored(container), external)) << what;

        // A slot written during the load keeps what was written; the copy holds the clone of what was loaded.
        container = make(external);
        // Runs once, within the load that the next deep copy causes. That copy still clones the 5,
        // and the container keeps "written" even if it is one that writes back.
        during = [&] { write(container); };
        EXPECT_EQ(plain(stored(deepcopy(container))), "5") << what;
        EXPECT_EQ(plain(stored(container)), "written") << what;

        // An Error that the placeholder loads as ends the copy and is not written back, so it is loaded again.
        external = adopt(new object_value_external(owner, 0, false));
        container = make(external);
        loads = 0;
        for (int round = 0; round < 2; ++round)
            EXPECT_EQ(plain(deepcopy(container)), "unloadable") << what;
        // Two loads for every container, also for the tuples: had the Error been stored, the
        // second copy would have found it without loading.
        EXPECT_EQ(loads, 2) << what;
        EXPECT_TRUE(same_object(stored(container), external)) << what;
    }
}

TEST(ContainerObjects, ADeepCopyClonesTheElementsAndKeepsTheKeysAndTheTypes)
{
    // Used below as the declared type of containers whose items are no strings. A type worked out
    // from the items would differ from it, so finding it in a copy shows that it was carried over.
    Type const texts = String::getType();
    Any const key = String("k");
    Any const value = make_list_of({1});

    Any const map = adopt(new object_value_hash_map(texts, I_Cloneable::getType()));
    object_as<object_value_hash_map>(map).set(key, value);
    Any const mapCopy = object_as<object_value_hash_map>(map).deepcopy();
    auto const& copiedMap = object_as<object_value_hash_map>(mapCopy);
    // Keys are shared with the copy and only values are cloned, so the key must be the same object
    // while the value must be another one with equal contents.
    EXPECT_TRUE(same_object(copiedMap.keys()[0], key));
    EXPECT_FALSE(same_object(copiedMap.values()[0], value));
    EXPECT_EQ(plain(copiedMap.values()[0]), "[1]");
    EXPECT_TRUE(same_object(copiedMap.keys_type(), texts));
    EXPECT_TRUE(same_object(copiedMap.values_type(), I_Cloneable::getType()));

    Any const list = make_list_of({value}, texts);
    Any const listCopy = object_as<object_value_list>(list).deepcopy();
    EXPECT_FALSE(same_object(items_of(listCopy)[0], value));
    EXPECT_TRUE(same_object(object_as<object_value_list>(listCopy).elements_type(), texts));
    // A tuple's copy works its type out from its own items.
    Any const tupleCopy = object_as<object_value_tuple>(make_tuple_of({value}, texts)).deepcopy();
    EXPECT_FALSE(same_object(items_of(tupleCopy)[0], value));
    // Compared with a tuple built from the same value without a declared type, so `texts` is shown
    // to be dropped. The types are compared by their text, not by identity.
    EXPECT_EQ(plain(object_as<object_value_tuple>(tupleCopy).elements_type()),
              plain(object_as<object_value_tuple>(make_tuple_of({value})).elements_type()));

    // Two items whose clones are equal make one item of the copy.
    Class_Generic const twin =
        class_builder("Twin")
            .extends<I_Cloneable>()
            .override_methods<I_Cloneable>(method("clone", [](Any const&) { return String("a"); }),
                                           method("deepClone", [](Any const&) { return String("a"); }))
            .define()
            .unwrap();
    Any const set = adopt(new object_value_hash_set(texts));
    object_as<object_value_hash_set>(set).insert(twin());
    object_as<object_value_hash_set>(set).insert(twin());
    // The two instances must count as different items before the copy; otherwise one item in the
    // copy would prove nothing.
    ASSERT_EQ(object_as<object_value_hash_set>(set).length(), 2u);
    Any const setCopy = object_as<object_value_hash_set>(set).deepcopy();
    // Both clones are the string "a", and the copy's set keeps only one of them.
    EXPECT_EQ(plain(object_as<object_value_hash_set>(setCopy).to_list()), "[a]");
    EXPECT_TRUE(same_object(object_as<object_value_hash_set>(setCopy).keys_type(), texts));
}
TEST(ContainerObjects, ASetRefusesAnErrorAlsoBehindAComputedValueAWeakReferenceOrAPrototype)
{
    Any const error = Error("broken");
    // An ordinary list that has an Error as its prototype, which is enough for the set to treat it
    // as an Error.
    Any const inheriting = make_list_of({});
    object_of(inheriting)->set_prototype(Any(error));
    for (Any const& item : {error, lazy(error), make_weak_ref(error), inheriting}) {
        // A set of its own for each item, so a length of 0 and the silence of the recorder speak
        // for that item alone.
        Any const set = adopt(new object_value_hash_set());
        Recorder recorder(set);
        EXPECT_FALSE(object_as<object_value_hash_set>(set).insert(item)) << item;
        EXPECT_EQ(object_as<object_value_hash_set>(set).length(), 0u);
        EXPECT_TRUE(recorder.take().empty());
    }
}

TEST(ListObject, SlicesAndInsertionsAgreeWithPython)
{
    // Python: l = [0, 1, 2, 3, 4]; l[a:b] and l.insert(i, 9).
    for (auto [from, to, slice] : {std::tuple<int64_t, int64_t, char const*>{1, 3, "[1,2]"},
                                   {-2, INT64_MAX, "[3,4]"},
                                   {-100, 2, "[0,1]"},
                                   {3, 1, "[]"},
                                   {-1, -3, "[]"},
                                   {2, 100, "[2,3,4]"},
                                   {5, 6, "[]"},
                                   {INT64_MIN, INT64_MAX, "[0,1,2,3,4]"}}) {
        // With five items, a start of -2 means 5 - 2 = 3 and an end of INT64_MAX is cut to 5,
        // which gives [3,4]. A start of -100 is still negative after the length is added and
        // becomes 0. Where the start is not below the end, as with -1 and -3, which mean 4 and 2,
        // the slice is empty.
        Any const value = make_list_of({0, 1, 2, 3, 4});
        EXPECT_EQ(plain(object_as<object_value_list>(value).sliced(from, to)), slice) << from << ":" << to;
    }
    // The first pair spells out its type so that the braced ones after it can take it on. An index
    // of -1 means 5 - 1 = 4 and inserts before the last item, not after it; -6 falls below 0 and
    // is clamped to the start, and INT64_MAX is clamped to the end.
    for (auto [index, inserted] : {std::pair<int64_t, char const*>{0, "[9,0,1,2,3,4]"},
                                   {2, "[0,1,9,2,3,4]"},
                                   {-1, "[0,1,2,3,9,4]"},
                                   {-5, "[9,0,1,2,3,4]"},
                                   {-6, "[9,0,1,2,3,4]"},
                                   {5, "[0,1,2,3,4,9]"},
                                   {INT64_MAX, "[0,1,2,3,4,9]"},
                                   {INT64_MIN, "[9,0,1,2,3,4]"}}) {
        Any const value = make_list_of({0, 1, 2, 3, 4});
        object_as<object_value_list>(value).append_at(index, 9);
        EXPECT_EQ(plain(value), inserted) << index;
    }
}
