#include "platform/Sanitizers.h"
#include "platform/System.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/core/watching.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/memory/block_allocator.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_string.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Duration.h"
#include "zelk/values/Time.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <mutex>
#include <numeric>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include <malloc.h>
#include <unistd.h>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using testing::ElementsAre;

TEST(Lifetime, ALongChainIsReleasedWithoutDeepRecursion)
{
    Any chain = make_list_of({});
    Any const innermost = make_weak_ref(chain);
    for (int link = 0; link < 300'000; ++link)
        chain = make_list_of({chain});
    chain = {};
    EXPECT_TRUE(is_none(innermost));
}

TEST(Lifetime, WhatAWatcherDropsWhileAReleaseRunsDiesBeforeTheDropReturns)
{
    // At every depth of a chain, and past the depth of the first frames.
    for (int const depth : {1, 40, 2000}) {
        Any other = make_list_of({make_list_of({})});
        bool otherDied = false;
        object_of(other)->watch(make_closure([&otherDied](int64_t message) { otherDied = otherDied || message == 1; }));
        bool diedBeforeTheDropReturned = false;
        Any chain = make_list_of({});
        object_of(chain)->watch(make_closure([&](int64_t message) {
            if (message != 1 || !object_of(other))
                return;
            other = {};
            diedBeforeTheDropReturned = otherDied;
        }));
        for (int link = 0; link < depth; ++link)
            chain = make_list_of({chain});
        chain = {};
        EXPECT_TRUE(diedBeforeTheDropReturned) << depth;
    }
}

TEST(Lifetime, EachKindLetsGoOfItsItemsInTheirOrderEachWithAllItHoldsBeforeTheNextAtEveryDepth)
{
    // Each level holds the level below it and then a watched list: the lists die from the innermost out, and while
    // one dies, the next, which a later item of a level above holds, is still alive.
    using make_level = std::function<Any(Any, Any)>;
    std::pair<char const*, make_level> const kinds[] = {
        {"list", [](Any below, Any later) { return make_list_of({std::move(below), std::move(later)}); }},
        {"tuple", [](Any below, Any later) { return make_tuple_of({std::move(below), std::move(later)}); }},
        {"map",
         [](Any below, Any later) {
             Any map = adopt(new object_value_hash_map);
             object_as<object_value_hash_map>(map).set("below", std::move(below));
             object_as<object_value_hash_map>(map).set("later", std::move(later));
             return map;
         }},
    };
    for (auto const& [kind, make] : kinds) {
        for (int const depth : {3, 40, 2000}) {
            std::vector<Any> weak(static_cast<size_t>(depth));
            std::vector<int> died;
            int laterAliveWhenItDied = 0;
            Any chain = make_list_of({});
            for (int level = 0; level < depth; ++level) {
                Any later = make_list_of({});
                weak[static_cast<size_t>(level)] = make_weak_ref(later);
                object_of(later)->watch(make_closure([&, level](int64_t message) {
                    if (message != 1)
                        return;
                    died.push_back(level);
                    if (level + 1 < depth && object_of(unwrap(weak[static_cast<size_t>(level) + 1])))
                        ++laterAliveWhenItDied;
                }));
                chain = make(std::move(chain), std::move(later));
            }
            chain = {};
            std::vector<int> expected(static_cast<size_t>(depth));
            std::iota(expected.begin(), expected.end(), 0);
            EXPECT_EQ(died, expected) << kind << " " << depth;
            EXPECT_EQ(laterAliveWhenItDied, depth - 1) << kind << " " << depth;
            EXPECT_TRUE(std::ranges::all_of(weak, [](Any const& reference) { return is_none(unwrap(reference)); }));
        }
    }
}

TEST(Lifetime, AContainersOwnMembersLiveUntilItsContentsHaveDiedAndItsPrototypeGoesLast)
{
    // The watched item lies at the container's first level, and past the depth of the first frames.
    for (int const depth : {0, 40}) {
        std::vector<std::string> heard;
        Any prototype = make_list_of({});
        object_of(prototype)->watch(make_closure([&heard](int64_t message) {
            if (message == 1)
                heard.push_back("prototype");
        }));
        Any const toPrototype = make_weak_ref(prototype);
        Any item = make_list_of({});
        bool prototypeLivedWhileTheItemDied = false;
        object_of(item)->watch(make_closure([&](int64_t message) {
            if (message == 1) {
                heard.push_back("item");
                prototypeLivedWhileTheItemDied = !is_none(unwrap(toPrototype));
            }
        }));
        for (int link = 0; link < depth; ++link)
            item = make_list_of({item});
        Any container = make_list_of({item, make_list_of({})});
        item = {};
        object_of(container)->set_prototype(std::move(prototype));
        object_of(container)->watch(make_closure([&heard](int64_t message) {
            if (message == 1)
                heard.push_back("container");
        }));
        container = {};
        EXPECT_THAT(heard, ElementsAre("container", "item", "prototype")) << depth;
        EXPECT_TRUE(prototypeLivedWhileTheItemDied) << depth;
        EXPECT_TRUE(is_none(unwrap(toPrototype))) << depth;
    }
}

TEST(Lifetime, AFinalizerMayReviveItsInstance)
{
    Any kept;
    int runs = 0;
    auto const type = class_builder("Phoenix")
                          .finalizer([&](Any const& self) {
                              if (++runs == 1)
                                  kept = self;
                          })
                          .define()
                          .unwrap();
    Any instance = type();
    Any const reference = make_weak_ref(instance);
    Recorder recorder(instance);

    instance = {};
    EXPECT_TRUE(same_object(unwrap(reference), kept));
    kept = {};
    EXPECT_TRUE(is_none(reference));
    EXPECT_EQ(runs, 2);
    EXPECT_THAT(recorder.take(), ElementsAre("1 none", "1 none"));
}

TEST(Lifetime, AnInstanceDiesTellingItsClassThenItsWatchersThenItsFinalizersUnlessBlocked)
{
    std::vector<std::string> events;
    auto const type =
        class_builder("Mortal")
            .watcher([&](Any const&, int64_t message) { events.push_back("class " + std::to_string(message)); })
            .finalizer([&](Any const&) { events.push_back("finalized"); })
            .define()
            .unwrap();
    for (bool const blocked : {false, true}) {
        events.clear();
        Any instance = type();
        object_of(instance)->watch(
            make_closure([&](int64_t message) { events.push_back("own " + std::to_string(message)); }));
        object_of(instance)->set_notifications_blocked(blocked);
        instance = {};
        using Events = std::vector<std::string>;
        EXPECT_EQ(events, (blocked ? Events{"finalized"} : Events{"class 1", "own 1", "finalized"}));
    }
}

TEST(Lifetime, ResolvingThatRacesTheLastReleaseNeverGivesADeadObject)
{
    for (int round = 0; round < 300; ++round) {
        Any list = make_list_of({1000});
        Any const reference = make_weak_ref(list);
        ::test::run_together(2, [&](int thread) {
            if (thread == 0) {
                list = {};
            } else if (Any const resolved = unwrap(reference); object_of(resolved)) {
                EXPECT_EQ(object_as<object_value_list>(resolved).at(0), 1000);
            }
        });
    }
}

namespace {

/// A container of each kind that announces its end, holding the number 1 where it holds anything.
struct dying_kind {
    char const* name;
    std::function<Any()> make;
    std::function<bool(Any const&)> holds_its_contents;
};

std::vector<dying_kind> const& dying_kinds()
{
    static auto const* const type =
        new Class_Generic(class_builder("Watched").finalizer([](Any const&) {}).define().unwrap());
    static std::vector<dying_kind> const kinds{
        {"list", [] { return make_list_of({1}); },
         [](Any const& list) { return object_as<object_value_list>(list).at(0) == 1; }},
        {"tuple", [] { return make_tuple_of({1, 2}); },
         [](Any const& tuple) { return object_as<object_value_tuple>(tuple).length() == 2; }},
        {"map",
         [] {
             Any map = adopt(new object_value_hash_map);
             object_as<object_value_hash_map>(map).set("one", 1);
             return map;
         },
         [](Any const& map) { return object_as<object_value_hash_map>(map).get("one", {}) == 1; }},
        {"set",
         [] {
             Any set = adopt(new object_value_hash_set);
             object_as<object_value_hash_set>(set).insert(1);
             return set;
         },
         [](Any const& set) { return object_as<object_value_hash_set>(set).contains(1); }},
        {"instance with a finalizer", [] { return Any((*type)()); },
         [](Any const& instance) { return object_of(instance)->type() == ObjectType::INSTANCE; }},
    };
    return kinds;
}

} // namespace

TEST(Lifetime, AWatcherMayKeepItsTargetAliveThroughAWeakReferenceWhileToldOfItsEnd)
{
    for (dying_kind const& kind : dying_kinds()) {
        for (auto const& [keep, blockedOnce] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
            SCOPED_TRACE(std::string(kind.name) + (keep ? ", kept" : ", let go") +
                         (blockedOnce ? ", blocked once" : ""));
            Any object = kind.make();
            if (blockedOnce) {
                object_of(object)->set_notifications_blocked(true);
                object_of(object)->set_notifications_blocked(false);
            }
            Any const reference = make_weak_ref(object);
            Any kept;
            int told = 0;
            object_of(object)->watch(make_closure([&](int64_t) {
                ++told;
                Any const resolved = unwrap(reference);
                ASSERT_FALSE(is_none(resolved));
                EXPECT_TRUE(kind.holds_its_contents(resolved));
                if (keep && told == 1)
                    kept = resolved;
            }));
            object = {};
            EXPECT_EQ(told, 1);
            EXPECT_EQ(is_none(unwrap(reference)), !keep);
            if (keep) {
                EXPECT_TRUE(kind.holds_its_contents(kept));
                EXPECT_EQ(object_of(kept)->strong_count(), 1u);
                kept = {};
                EXPECT_EQ(told, 2);
                EXPECT_TRUE(is_none(unwrap(reference)));
            }
        }
    }
}

TEST(Lifetime, TheWatchersAfterOneThatRevivedTheirTargetStillReachItThroughItsWeakReference)
{
    Any list = make_list_of({1});
    Any const reference = make_weak_ref(list);
    std::vector<std::string> events;
    Any kept;
    int revivals = 0;
    auto& dying = *object_of(list);
    dying.watch(make_closure([&](int64_t) {
        if (revivals++ == 0)
            kept = unwrap(reference);
    }));
    // The second watcher reads the list, watches it through the weak reference and lets go of a subscription, which
    // detaches its handler from the list that still lives.
    Any subscription = subscribe(list, I_Callable<None>([&] { events.push_back("subscribed"); }));
    dying.watch(make_closure([&](int64_t) {
        Any const resolved = unwrap(reference);
        events.push_back(is_none(resolved)                                   ? "gone"
                         : object_as<object_value_list>(resolved).at(0) == 1 ? "its item"
                                                                             : "another item");
        if (!object_of(subscription))
            return;
        subscription = {};
        Result<None> const watched = watch(reference, I_Callable<None>([&] { events.push_back("late watcher"); }));
        events.push_back(watched.is_error() ? error_message(watched) : "watched");
    }));
    list = {};
    EXPECT_THAT(events, ElementsAre("subscribed", "its item", "watched"));
    EXPECT_TRUE(same_object(unwrap(reference), kept));
    events.clear();
    kept = {};
    EXPECT_THAT(events, ElementsAre("its item", "late watcher"));
    EXPECT_TRUE(is_none(unwrap(reference)));
}

TEST(Lifetime, AWatcherDeepInALongChainMayKeepItsTargetAliveThroughAWeakReference)
{
    Any chain = make_list_of({});
    Any watched;
    for (int link = 1; link <= 3000; ++link) {
        chain = make_list_of({chain});
        if (link == 3000 - 40)
            watched = chain;
    }
    Any const reference = make_weak_ref(watched);
    Any const innermost = make_weak_ref(object_as<object_value_list>(watched).at(0));
    Any kept;
    int told = 0;
    object_of(watched)->watch(make_closure([&](int64_t) {
        if (++told == 1)
            kept = unwrap(reference);
    }));
    watched = {};
    chain = {};
    EXPECT_EQ(told, 1);
    ASSERT_TRUE(same_object(unwrap(reference), kept));
    EXPECT_FALSE(is_none(unwrap(innermost)));
    kept = {};
    EXPECT_EQ(told, 2);
    EXPECT_TRUE(is_none(unwrap(reference)));
    EXPECT_TRUE(is_none(unwrap(innermost)));
}

TEST(Lifetime, AThreadThatResolvesWhileAnotherAnnouncesTheEndKeepsTheObjectAliveUntilItLetsGo)
{
    // Each round a list whose item counts its own end is dropped while another thread resolves the list's weak
    // reference: the list dies once, after the last of its messages, and what the resolver reaches still holds it.
    constexpr int rounds = 300;
    std::atomic<int> told = 0;
    std::atomic<int> ends = 0;
    std::atomic<int> toldBeforeTheEnd = 0;
    std::atomic<bool> telling = false;
    std::atomic<int> overlaps = 0;
    auto const finalized = class_builder("Counted")
                               .finalizer([&](Any const&) {
                                   ++ends;
                                   toldBeforeTheEnd = told.load();
                               })
                               .define()
                               .unwrap();
    Any list;
    Any reference;
    int toldInTheRound = 0;
    ::test::run_rounds(
        2, rounds,
        [&](int round) {
            if (round > 0) {
                EXPECT_TRUE(is_none(unwrap(reference)));
                EXPECT_EQ(ends.load(), round);
                // No message comes once the contents have gone.
                EXPECT_EQ(toldBeforeTheEnd.load(), told.load());
                EXPECT_GE(told.load() - toldInTheRound, 1);
            }
            toldInTheRound = told.load();
            list = make_list_of({finalized()});
            reference = make_weak_ref(list);
            object_of(list)->watch(make_closure([&](int64_t) {
                if (telling.exchange(true))
                    ++overlaps;
                ++told;
                telling = false;
            }));
        },
        [&](int thread) {
            if (thread == 0) {
                list = {};
                return;
            }
            for (int attempt = 0; attempt < 50; ++attempt)
                if (Any const resolved = unwrap(reference); object_of(resolved)) {
                    auto const& item = object_as<object_value_list>(resolved).at(0);
                    EXPECT_EQ(object_of(item)->type(), ObjectType::INSTANCE);
                }
        });
    EXPECT_TRUE(is_none(unwrap(reference)));
    EXPECT_EQ(ends.load(), rounds);
    EXPECT_EQ(toldBeforeTheEnd.load(), told.load());
    EXPECT_EQ(overlaps.load(), 0);
}

TEST(Change, AWatcherHearsOfItUnlockedAndMayChangeTheList)
{
    Any const value = make_list_of({});
    auto& list = object_as<object_value_list>(value);
    Recorder recorder(value);
    list.watch(make_closure([&list] {
        if (list.length() > 1)
            list.remove_at(0, 1);
    }));
    list.append("a");
    list.append("b");
    EXPECT_THAT(recorder.take(), ElementsAre("13 [0,a]", "13 [1,b]", "14 [0,1]"));
}

TEST(HashMap, KeepsTheOrderOfInsertionThroughRemovalsAndGrowth)
{
    Any const value = adopt(new object_value_hash_map);
    auto& map = object_as<object_value_hash_map>(value);
    any_vector expected;
    for (int key = 2000; key > 0; --key) {
        map.set(key, -key);
        if (key % 3 == 0)
            expected.push_back(key);
        else
            EXPECT_EQ(map.remove(key), -key);
    }
    EXPECT_EQ(make_list_of(map.keys()), make_list_of(expected));
    EXPECT_EQ(map.get(3.0, "missing"), "missing");

    map.set("key", 1);
    EXPECT_EQ(map.get(u"key", {}), 1);
    map.set(make_tuple_of({1}), "one");
    map.set(make_tuple_of({2}), "two");
    EXPECT_EQ(map.get(make_tuple_of({2}), {}), "two");
}

TEST(Lifetime, ObjectsOutliveTheThreadsThatMadeAndFreedThem)
{
    any_vector made;
    std::thread([&] {
        for (int number = 0; number < 1000; ++number)
            made.push_back(number % 2 ? Any(100'000 + number) : make_list_of({number}));
    }).join();
    std::thread([dropped = std::move(made)]() mutable { dropped = {}; }).join();
    any_vector later;
    for (int number = 0; number < 1000; ++number)
        later.push_back(200'000 + number);
    EXPECT_EQ(later[999], 200'999);
}

namespace {

/// Drops the values last first. A thread that made them took the sections of their blocks one after another, and the
/// one taken last may hold, beside the blocks that it cut from it, blocks of the same size that earlier work freed, as
/// a section that the process kept does. Dropped so, that section goes back first and the first one last, which serves
/// the next thread first, as the memory touched last does: that thread takes the sections in the order in which the
/// first took them, and its blocks are the first's, whatever earlier work left beside them.
void drop_last_first(any_vector& values)
{
    for (size_t index = values.size(); index-- != 0;)
        values[index] = Any();
    values = {};
}

} // namespace

#if !WSHARED_ADDRESS_SANITIZER
namespace {

/// Makes `COUNT` values, far more than one thread keeps for itself, on one thread and drops them at once (after
/// `before`, on that thread), then makes as many on another: how many of those lie in the blocks of the first.
template <class Make>
int reused_by_another_thread(Make const& make, std::function<void()> const& before = [] {})
{
    constexpr int COUNT = 40'000;
    std::set<object_value const*> freed;
    std::thread([&] {
        before();
        any_vector values;
        for (int number = 0; number < COUNT; ++number)
            values.push_back(make(number));
        for (Any const& value : values)
            freed.insert(object_of(value));
        drop_last_first(values);
    }).join();
    int reused = 0;
    std::thread([&] {
        any_vector values;
        for (int number = 0; number < COUNT; ++number)
            values.push_back(make(number));
        for (Any const& value : values)
            reused += freed.contains(object_of(value)) ? 1 : 0;
    }).join();
    return reused * 10 / COUNT;
}

/// Makes and drops as many numbers of one class on the thread.
void make_numbers(int count)
{
    any_vector numbers;
    for (int number = 0; number < count; ++number)
        numbers.push_back(number + 0.5);
}

} // namespace

// The sanitizer's build hands every block back to it, to find a use after free.
TEST(Lifetime, TheBlocksOfManyObjectsDroppedAtOnceServeTheNextOnesOfAnotherThread)
{
    EXPECT_GE(reused_by_another_thread([](int number) { return Any(number + 0.25); }), 9) << "tenths";
}

TEST(Lifetime, MemoryKeptForOneClassStillServesTheBlocksOfAnotherThatAThreadDrops)
{
    // Far more numbers than the memory that the threads share keeps, so that it is all of their class.
    std::thread([] { make_numbers(300'000); }).join();
    // The dropping thread's own magazines are first all of that class.
    EXPECT_GE(
        reused_by_another_thread([](int number) { return Any(make_list_of({number})); }, [] { make_numbers(40'000); }),
        9)
        << "tenths";
}

TEST(Lifetime, ObjectsMadeOneAfterAnotherLieInOrderWhateverOrderTheOnesBeforeThemDiedIn)
{
    constexpr int COUNT = 20'000; // far more than one thread keeps for itself
    // Of the objects of one class made in turn, how many lie a little past the one before.
    auto const inOrder = [](std::vector<object_value const*> const& made) {
        int ahead = 0;
        for (size_t index = 1; index < made.size(); ++index) {
            auto const step = reinterpret_cast<intptr_t>(made[index]) - reinterpret_cast<intptr_t>(made[index - 1]);
            ahead += step > 0 && step < 4096 ? 1 : 0;
        }
        return ahead * 10 / static_cast<int>(made.size());
    };
    std::thread([&] {
        // A number and a list in turn, as a document's values and containers are made, dropped in no order at all.
        any_vector values;
        for (int number = 0; number < COUNT; ++number) {
            values.push_back(number + 0.5);
            values.push_back(make_list_of({number}));
        }
        std::ranges::shuffle(values, std::mt19937(7));
        values = {};
        std::vector<object_value const*> numbers, lists;
        for (int number = 0; number < COUNT; ++number) {
            values.push_back(number + 0.25);
            numbers.push_back(object_of(values.back()));
            values.push_back(make_list_of({number}));
            lists.push_back(object_of(values.back()));
        }
        EXPECT_GE(inOrder(numbers), 9) << "tenths of the numbers";
        EXPECT_GE(inOrder(lists), 9) << "tenths of the lists";
    }).join();
}
#endif

namespace {

/// An integer beyond the shared ones, so that each is an object of its own.
constexpr int64_t UNSHARED = 100'000;

/// Whether an object starts as a new one must: unlocked, neither frozen nor with its notifications blocked.
bool starts_clean(Any const& value)
{
    object_value* const object = object_of(value);
    if (object->is_frozen() || object->is_notifications_blocked() || !object->data_lock().try_lock())
        return false;
    object->data_lock().unlock();
    return true;
}

/// Fills a block that is no object's with ones and frees it, as a table's storage would leave it.
void leave_dirty_block(size_t size)
{
    void* const block = allocate_block(size);
    std::memset(block, 0xFF, size);
    free_block(block, size);
}

} // namespace

#if !WSHARED_ADDRESS_SANITIZER
// The sanitizer's build hands every block back to it, so no block is taken again at once.
TEST(Lifetime, AnObjectInABlockThatAnotherLeftStartsUnlockedAndWithoutFlags)
{
    struct Case {
        char const* left;
        std::function<void(Any)> use; ///< drops the value that it is given
    };
    Case const cases[] = {
        {"a frozen object", [](Any value) { object_of(value)->freeze(); }},
        {"one with its notifications blocked", [](Any value) { object_of(value)->set_notifications_blocked(true); }},
        {"one blocked and unblocked",
         [](Any value) {
             object_of(value)->set_notifications_blocked(true);
             object_of(value)->set_notifications_blocked(false);
         }},
        {"one locked and unlocked",
         [](Any value) {
             object_of(value)->data_lock().lock();
             object_of(value)->data_lock().unlock();
         }},
        {"one frozen and blocked with a weak reference that outlives it",
         [](Any value) {
             object_value* const object = object_of(value);
             object->freeze();
             object->set_notifications_blocked(true);
             object->retain_weak();
             value = {};
             EXPECT_EQ(object_of(object->resolve()), nullptr);
             object->release_weak();
         }},
    };
    for (auto const& [left, use] : cases) {
        Any value(UNSHARED + 1);
        object_value const* const block = object_of(value);
        use(std::move(value));
        Any const next(UNSHARED + 2);
        EXPECT_EQ(object_of(next), block) << left;
        EXPECT_TRUE(starts_clean(next)) << left;
    }
    // A block that was no object's holds anything where the lock and the flags go.
    leave_dirty_block(sizeof(object_value_integer));
    Any const next(UNSHARED + 3);
    EXPECT_TRUE(starts_clean(next)) << "a block of a table";
}
#endif

TEST(Lifetime, AnObjectInABlockNewFromTheHeapStartsUnlockedAndWithoutFlags)
{
    // A text too long for the sizes that pages hold comes from the heap each time, in memory that the heap hands out
    // again with what was written in it.
    std::string const letters(4000, 'x');
    String first(letters);
    auto* const object = reinterpret_cast<unsigned char*>(object_of(first));
    unsigned char* const memory = object - alignof(std::max_align_t);
    size_t const size = malloc_usable_size(memory);
    first = String();
    auto* const dirty = static_cast<unsigned char*>(std::malloc(size));
    std::memset(dirty, 0xFF, size);
    std::free(dirty);
    String const text(letters);
    EXPECT_TRUE(starts_clean(text));
    EXPECT_EQ(text.toStdString(), letters);
#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
    // The sanitizers' heaps keep freed memory apart for a while.
    EXPECT_EQ(dirty, memory);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(object_of(text)), object);
#endif
}

#if !WSHARED_ADDRESS_SANITIZER
namespace {

/// Waits until no thread is at work, none having taken or given back a section for two seconds, not the pool's
/// workers, those of earlier tests nor this one, and then has a thread drop a few numbers and end, which gives back
/// what the process kept beside its empty sections for the threads at work. What a test then measures is what its own
/// threads keep, whatever the work before it.
void wait_until_no_thread_is_at_work()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(2'100));
    std::thread([] { make_numbers(10'000); }).join();
}

} // namespace
#endif

TEST(Lifetime, BlocksThatAThreadLeftServeTheObjectsOfAnotherClean)
{
    constexpr int COUNT = 40'000; // far more than one thread keeps for itself
#if !WSHARED_ADDRESS_SANITIZER
    // While the process keeps memory for threads at work, what the one thread drops beyond it goes back rather than
    // serving the other.
    wait_until_no_thread_is_at_work();
#endif
    std::set<object_value const*> freed;
    std::thread([&] {
        any_vector numbers;
        for (int number = 0; number < COUNT; ++number) {
            numbers.push_back(number + 0.5);
            object_value* const object = object_of(numbers.back());
            freed.insert(object);
            switch (number % 4) {
            case 0: object->freeze(); break;
            case 1: object->set_notifications_blocked(true); break;
            case 2:
                object->data_lock().lock();
                object->data_lock().unlock();
                break;
            default: break;
            }
        }
        drop_last_first(numbers);
        for (int index = 0; index < COUNT / 4; ++index)
            leave_dirty_block(sizeof(object_value_float));
    }).join();
    std::thread([&] {
        any_vector numbers;
        for (int number = 0; number < COUNT; ++number)
            numbers.push_back(number + 0.25);
        int reused = 0, unclean = 0;
        for (Any const& number : numbers) {
            reused += freed.contains(object_of(number)) ? 1 : 0;
            unclean += starts_clean(number) ? 0 : 1;
        }
        EXPECT_EQ(unclean, 0);
#if !WSHARED_ADDRESS_SANITIZER
        EXPECT_GE(reused, COUNT * 9 / 10);
#endif
    }).join();
}

#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
namespace {

/// The bytes of the process that are in memory.
size_t resident_bytes()
{
    std::ifstream statm("/proc/self/statm");
    size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

/// The bytes that the C heap has handed out and not had back, of every arena and mapped apart.
size_t heap_in_use()
{
    struct mallinfo2 const info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// A large block of 30 MB, as the heap counts it, aligned to a large page.
constexpr size_t LARGE_BLOCK = size_t{32} << 20;

/// Numbers made on the thread until the heap gives a large block for them: the memory that the process holds free
/// when a test starts, its empty sections, the empty pages of the sections that the thread holds and the sections of
/// the large blocks that earlier work left in use, then serves them, and what the test makes after them comes from
/// the heap anew, as in a process of its own.
std::vector<Any> take_what_is_held()
{
    constexpr int STEP = 10'000;
    constexpr int MOST = 4'000'000;
    std::vector<Any> numbers;
    numbers.reserve(MOST);
    size_t const before = heap_in_use();
    while (heap_in_use() < before + LARGE_BLOCK / 2 && numbers.size() < MOST) {
        for (int number = 0; number < STEP; ++number)
            numbers.push_back(number + 0.75);
    }
    EXPECT_LT(numbers.size(), size_t{MOST}) << "the heap gave no large block";
    return numbers;
}

} // namespace

// The sanitizers' builds have allocators of their own.
TEST(Lifetime, ThePagesOfManyObjectsTakeFromTheHeapLittleBesideTheirBlocks)
{
    // Far more numbers than the pages kept empty for the next objects hold, so that most pages are new from the heap.
    // The pages lie in large blocks, which the heap maps apart.
    std::vector<Any> const held = take_what_is_held();
    struct mallinfo2 const before = mallinfo2();
    std::vector<Any> numbers;
    for (int number = 0; number < 1'000'000; ++number)
        numbers.push_back(number + 0.5);
    struct mallinfo2 const after = mallinfo2();
    size_t const used = after.uordblks + after.hblkhd - before.uordblks - before.hblkhd;
    auto const leftFree = static_cast<ptrdiff_t>(after.fordblks) - static_cast<ptrdiff_t>(before.fordblks);
    EXPECT_GT(used, size_t{200} << 20);
    EXPECT_LT(leftFree, static_cast<ptrdiff_t>(used / 8)) << "of " << used << " bytes in use";
}

// What the process holds free when the test starts would serve the numbers, and what earlier work left in use keeps the
// sections and large blocks that it lies in: the numbers are measured from where they come anew from the heap.
TEST(Lifetime, ObjectsDroppedAtOnceGiveBackTheMemoryBeyondWhatIsKeptForReuse)
{
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    constexpr size_t BESIDE = size_t{32} << 20; // the large block of the numbers in the thread's magazines
    wait_until_no_thread_is_at_work();
    std::vector<Any> const held = take_what_is_held();
    for (bool const lastFirst : {false, true}) {
        char const* const order = lastFirst ? "last first" : "first first";
        std::vector<Any> numbers;
        numbers.reserve(1'000'000);
        size_t const residentBefore = resident_bytes();
        size_t const inUseBefore = heap_in_use();
        for (int number = 0; number < 1'000'000; ++number)
            numbers.push_back(number + 0.5);
        ASSERT_GT(resident_bytes(), residentBefore + 3 * EMPTY_PAGES) << order;
        if (lastFirst)
            std::ranges::reverse(numbers);
        for (Any& number : numbers)
            number = Any();
        // What stays is the empty sections kept for the next objects and little beside them.
        size_t const resident = resident_bytes();
        size_t const inUse = heap_in_use();
        EXPECT_LT(resident, residentBefore + EMPTY_PAGES + BESIDE)
            << order << ": " << ((resident - residentBefore) >> 20) << " MB more";
        EXPECT_LT(inUse, inUseBefore + EMPTY_PAGES + BESIDE)
            << order << ": " << ((inUse - inUseBefore) >> 20) << " MB more";
    }
}

TEST(Lifetime, AFewObjectsThatOutliveManyDroppedKeepTheLargePagesThatTheyLieInAndLittleMore)
{
    constexpr int COUNT = 1'000'000;
    constexpr int SURVIVORS = 20; // spread over the memory that the others took
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    constexpr size_t HELD = SURVIVORS * platform::LARGE_PAGE_BYTES;
    constexpr size_t BESIDE = size_t{16} << 20;
    wait_until_no_thread_is_at_work();
    size_t const before = resident_bytes();
    std::vector<Any> numbers;
    for (int number = 0; number < COUNT; ++number)
        numbers.push_back(number + 0.5);
    std::vector<Any> survivors;
    for (int survivor = 0; survivor < SURVIVORS; ++survivor)
        survivors.push_back(std::move(numbers[survivor * (COUNT / SURVIVORS)]));
    numbers = {};
    size_t const after = resident_bytes();
    EXPECT_LT(after, before + EMPTY_PAGES + HELD + BESIDE) << ((after - before) >> 20) << " MB more";
    EXPECT_EQ(survivors.back(), (SURVIVORS - 1) * (COUNT / SURVIVORS) + 0.5);
}

namespace {

/// A value of one of the kept sizes, by `number`: a number, a text of up to the largest kept block, a list, or a map
/// with the table of its pairs.
Any value_of_some_size(int number)
{
    switch (number % 4) {
    case 0: return number + 0.5;
    case 1: return String(std::string(static_cast<size_t>(number % 240), 'x'));
    case 2: return make_list_of({number, number + 1});
    default: {
        Any map = adopt(new object_value_hash_map);
        for (int key = 0; key <= number % 8; ++key)
            object_as<object_value_hash_map>(map).set(key, number);
        return map;
    }
    }
}

} // namespace

TEST(Lifetime, ThreadsThatStartAndEndByTheHundredsLeaveNoMoreThanThePagesKeptEmpty)
{
    constexpr int WAVES = 12;
    constexpr int THREADS = 25;   // at once, in each wave
    constexpr int VALUES = 6'000; // of each thread: of most sizes more than its magazines hold
    // Once the threads that made and dropped the values have ended, what stays is the pages kept empty for the next
    // objects, and little beside them.
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    constexpr size_t BESIDE = size_t{4} << 20;
    wait_until_no_thread_is_at_work();
    size_t const before = heap_in_use();
    std::vector<any_vector> handedOn(THREADS);
    for (int wave = 0; wave < WAVES; ++wave) {
        ::test::run_together(THREADS, [&](int thread) {
            any_vector made;
            for (int number = 0; number < VALUES; ++number)
                made.push_back(value_of_some_size(number));
            std::ranges::shuffle(made, std::mt19937(static_cast<unsigned>(thread)));
            // A quarter outlives the thread, to be dropped by another.
            for (int index = 0; index < VALUES / 4; ++index)
                handedOn[thread].push_back(std::move(made[index]));
        });
        std::thread([&] {
            for (any_vector& values : handedOn)
                values = {};
        }).join();
        size_t const after = heap_in_use();
        ASSERT_LT(after, before + EMPTY_PAGES + BESIDE)
            << "after " << (wave + 1) * THREADS << " threads: " << ((after - before) >> 20) << " MB more";
    }
}

TEST(Lifetime, ThreadsThatHaveEndedKeepNoneOfTheMemoryThatANewThreadTakesAndDropsAtOnce)
{
    constexpr int WAVES = 4;
    constexpr int THREADS = 8;    // at once, in each wave
    constexpr int VALUES = 6'000; // of each thread: of most sizes more than its magazines hold
    constexpr int NUMBERS = 1'000'000;
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    constexpr size_t BESIDE = size_t{4} << 20;
    wait_until_no_thread_is_at_work();
    size_t const before = heap_in_use();
    // Each thread drops the values that one of the wave before made, and hands on a quarter of its own; a thread that
    // ends drops the last of them.
    std::vector<any_vector> handedOn(THREADS);
    for (int wave = 0; wave < WAVES; ++wave) {
        std::vector<any_vector> received = std::exchange(handedOn, std::vector<any_vector>(THREADS));
        ::test::run_together(THREADS, [&](int thread) {
            any_vector const others = std::move(received[(thread + 1) % THREADS]);
            any_vector made;
            for (int number = 0; number < VALUES; ++number)
                made.push_back(value_of_some_size(number));
            std::ranges::shuffle(made, std::mt19937(static_cast<unsigned>(wave * THREADS + thread)));
            for (int index = 0; index < VALUES / 4; ++index)
                handedOn[thread].push_back(std::move(made[index]));
        });
    }
    std::thread([&] { handedOn = {}; }).join();
    // A new thread, perhaps with the heap of one that ended, takes far more than what is kept, about 300 MB of
    // numbers, and drops it at once.
    size_t dropped = 0;
    std::thread([&] {
        std::vector<Any> numbers;
        for (int number = 0; number < NUMBERS; ++number)
            numbers.push_back(number + 0.5);
        numbers = {};
        dropped = heap_in_use();
    }).join();
    size_t const after = heap_in_use();
    // While it runs, its magazines and the section that it cuts each keep the large block that they lie in.
    EXPECT_LT(dropped, before + EMPTY_PAGES + 2 * LARGE_BLOCK) << ((dropped - before) >> 20) << " MB more once dropped";
    EXPECT_LT(after, before + EMPTY_PAGES + BESIDE) << ((after - before) >> 20) << " MB more once it ended";
}

namespace {

/// A thread that runs what it is given, each to its end before `run` returns, and waits between: a thread at work that
/// reads and drops one document after another while others do the same. It ends when it is dropped.
class worker {
public:
    worker() : _thread([this] { serve(); }) {}
    ~worker()
    {
        run({});
        _thread.join();
    }
    worker(worker const&) = delete;
    worker& operator=(worker const&) = delete;

    /// Runs `task` on the thread and waits for it; an empty one ends the thread.
    void run(std::function<void()> task)
    {
        std::unique_lock guard(_lock);
        _task = std::move(task);
        _pending = true;
        _changed.notify_all();
        _changed.wait(guard, [&] { return !_pending; });
    }

private:
    void serve()
    {
        for (;;) {
            std::unique_lock guard(_lock);
            _changed.wait(guard, [&] { return _pending; });
            std::function<void()> const task = std::move(_task);
            if (task) {
                guard.unlock();
                task();
                guard.lock();
            }
            _pending = false;
            _changed.notify_all();
            if (!task)
                return;
        }
    }

    std::mutex _lock;
    std::condition_variable _changed;
    std::function<void()> _task;
    bool _pending = false;
    std::thread _thread;
};

/// Makes `count` numbers and drops them.
void make_and_drop(int count)
{
    std::vector<Any> numbers;
    for (int number = 0; number < count; ++number)
        numbers.push_back(number + 0.5);
}

} // namespace

TEST(Lifetime, WhatThreadsAtWorkDropAndTakeAgainStaysInMemoryUntilTheyStopOrEnd)
{
    constexpr int NUMBERS = 450'000;                 // far more than is kept for the next objects of any thread
    constexpr size_t EMPTY_PAGES = size_t{64} << 20; // kept for any thread
    constexpr size_t BESIDE = size_t{16} << 20;
    // Two threads read and drop documents in turn, one while the other waits for its next: what one drops, the other
    // takes again, so it stays backed while both are at work, and goes back to the system once they stop for two
    // seconds or end.
    wait_until_no_thread_is_at_work();
    for (bool const stop : {false, true}) {
        size_t const before = resident_bytes();
        std::optional<worker> first(std::in_place), second(std::in_place);
        first->run([] { make_and_drop(NUMBERS); });
        size_t held = 0;
        second->run([&] {
            std::vector<Any> numbers;
            for (int number = 0; number < NUMBERS; ++number)
                numbers.push_back(number + 0.5);
            held = resident_bytes();
        });
        size_t const dropped = resident_bytes();
        EXPECT_GT(dropped, held - (held - before) / 4) << (stop ? "stop" : "end") << ": " << ((held - dropped) >> 20)
                                                       << " MB of " << ((held - before) >> 20) << " MB went back";
        first->run([] { make_and_drop(NUMBERS); });
        size_t const takenAgain = resident_bytes();
        EXPECT_LT(takenAgain, dropped + BESIDE)
            << (stop ? "stop" : "end") << ": " << ((takenAgain - dropped) >> 20) << " MB more taken again";
        if (stop) {
            // Another thread's next drop, once both have done nothing for two seconds, gives back what was kept
            // for them.
            wait_until_no_thread_is_at_work();
        } else {
            first.reset();
            second.reset();
        }
        size_t const after = resident_bytes();
        EXPECT_LT(after, before + EMPTY_PAGES + BESIDE)
            << (stop ? "stop" : "end") << ": " << ((after - before) >> 20) << " MB more";
    }
}

// Optimised builds only: unoptimised, the 4 GB of values that the test makes take half as long as a test may, alone.
#if defined(NDEBUG)
namespace {

/// A value of every kind in turn, by `number`: a number, a short and a long text, a list, a map, a set, a tuple, an
/// instance of `type` and a read JSON document with its arrays and objects.
Any value_of_every_kind(int number, Class_Generic const& type)
{
    switch (number % 9) {
    case 0: return number + 0.5;
    case 1: return String(std::string(static_cast<size_t>(number % 200), 'x'));
    case 2: return String(std::string(600 + static_cast<size_t>(number % 400), 'y'));
    case 3: return make_list_of({number, number + 1, number + 2});
    case 4: {
        Any map = adopt(new object_value_hash_map);
        for (int key = 0; key <= number % 6; ++key)
            object_as<object_value_hash_map>(map).set(key, number);
        return map;
    }
    case 5: {
        Any set = adopt(new object_value_hash_set);
        for (int key = 0; key <= number % 6; ++key)
            object_as<object_value_hash_set>(set).insert(UNSHARED + key);
        return set;
    }
    case 6: return make_tuple_of({number, String("item")});
    case 7: return type();
    default: return JsonDocument::fromString(String(R"({"items": [2.5, "three"]})")).unwrap();
    }
}

} // namespace

TEST(Lifetime, ThreadsThatEndLeaveNoMoreThanThePagesKeptEmptyBesideTheLargePagesThatTheirSurvivorsLieIn)
{
    constexpr int GENERATIONS = 20;
    constexpr int THREADS = 8;     // at once, in each generation
    constexpr int VALUES = 24'000; // of each thread, about 25 MB
    constexpr int SURVIVORS = 4;   // numbers of each thread, spread over what it made, that the next generation drops
    // What stays once the threads have ended: the pages kept empty for the next objects, the large page of the system
    // that each survivor lies in, and little beside them: most of it what the C heap keeps at the top of the
    // arena of each of the threads at once, for the values too large for the pages.
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    constexpr size_t HELD = THREADS * SURVIVORS * platform::LARGE_PAGE_BYTES;
    constexpr size_t BESIDE = size_t{32} << 20;
    auto const type = class_builder("Survivor").define().unwrap();
    // What lives as long as the process, the classes and the names that values of each kind make at first use.
    std::thread([&] {
        for (int number = 0; number < 9; ++number)
            value_of_every_kind(number, type);
    }).join();
    std::vector<any_vector> handedOn(THREADS);
    wait_until_no_thread_is_at_work();
    size_t const before = resident_bytes();
    for (int generation = 0; generation < GENERATIONS; ++generation) {
        ::test::run_together(THREADS, [&](int thread) {
            any_vector const received = std::move(handedOn[thread]);
            any_vector made;
            for (int number = 0; number < VALUES; ++number)
                made.push_back(value_of_every_kind(number, type));
            for (int survivor = 0; survivor < SURVIVORS; ++survivor)
                handedOn[thread].push_back(std::move(made[survivor * (VALUES / SURVIVORS / 9) * 9]));
            std::ranges::shuffle(made, std::mt19937(static_cast<unsigned>(generation * THREADS + thread)));
        });
    }
    size_t const after = resident_bytes();
    EXPECT_LT(after, before + EMPTY_PAGES + HELD + BESIDE) << ((after - before) >> 20) << " MB more";
}
#endif

namespace {

/// Made before a thread's first object, so that it ends after the thread has handed back the blocks it kept: the
/// values that it makes then have blocks that the heap gives.
struct made_at_the_end {
    std::vector<Any>* madeLast;

    ~made_at_the_end()
    {
        for (int number = 0; number < 4'000; ++number)
            madeLast->push_back(value_of_some_size(number));
        // Some go at once, on the thread that has ended.
        for (int index = 0; index < 1'000; ++index)
            madeLast->pop_back();
    }
};

} // namespace

TEST(Lifetime, BlocksThatTheHeapGaveAThreadAtItsEndGoBackToTheHeapFromTheThreadThatDropsThem)
{
    wait_until_no_thread_is_at_work();
    size_t const before = heap_in_use();
    std::vector<Any> madeLast;
    std::thread([&] {
        thread_local made_at_the_end atEnd{nullptr};
        atEnd.madeLast = &madeLast;
        make_numbers(100);
    }).join();
    ASSERT_EQ(madeLast.size(), 3'000U);
    EXPECT_EQ(madeLast[4], 4.5);
    EXPECT_EQ(madeLast[5], String(std::string(5, 'x')));
    std::thread([&] {
        // Dropped here, the blocks join this thread's own, and reach the pages with them past what it keeps.
        madeLast = {};
        for (int round = 0; round < 20; ++round) {
            any_vector values;
            for (int number = 0; number < 4'000; ++number)
                values.push_back(value_of_some_size(number));
        }
    }).join();
    size_t const after = heap_in_use();
    constexpr size_t EMPTY_PAGES = size_t{64} << 20;
    EXPECT_LT(after, before + EMPTY_PAGES + (size_t{4} << 20)) << ((after - before) >> 20) << " MB more";
}
#endif

#if !defined(NDEBUG) || WSHARED_ADDRESS_SANITIZER
TEST(LifetimeDeathTest, ABlockFreedAsOneOfAnotherSizeStopsTheProgramInTheBuildsThatCheck)
{
    EXPECT_DEATH(free_block(allocate_block(48), 400), "A block of class 0 is freed as one of class 6");
}
#endif

TEST(HashMap, SetsOneMalformedTextOverAnother)
{
    Any const value = adopt(new object_value_hash_map);
    auto& map = object_as<object_value_hash_map>(value);
    Any const first = std::string_view("\xFF"), second = std::string_view("\xFE");
    for (Any const& text : {first, second, Any(""), first}) {
        map.set("key", text);
        EXPECT_TRUE(same_object(map.get("key", {}), text));
    }
}

TEST(Lifetime, TheCommonValuesAreTheSharedObjectsAndNeverDie)
{
    struct Case {
        Any made;
        object_value* shared;
    };
    for (auto const& [made, shared] : {Case{0, g_value_integer_zero},
                                       {0.0, g_value_float_zero},
                                       {"", g_value_string_empty},
                                       {ByteArray(), g_value_byte_array_empty},
                                       {make_weak_ref({}), g_value_weak_ref_empty},
                                       {true, g_value_boolean_true}}) {
        EXPECT_EQ(object_of(made), shared);
        EXPECT_TRUE(shared->is_static());
    }
    Any reference;
    {
        Any const five = 5;
        reference = make_weak_ref(five);
    }
    EXPECT_EQ(unwrap(reference), 5);
}

TEST(Lifetime, TheSharedDefaultsOfValueClassesAndTheSharedErrorsAreInstancesThatNeverDie)
{
    std::function<Any()> const makers[] = {
        [] { return Time(); },           [] { return Duration(); },
        [] { return Date(); },           [] { return DateTime(); },
        [] { return Decimal(); },        [] { return BadAlloc(); },
        [] { return StopIteration(); },  [] { return UnsupportedConversion(); },
        [] { return Error::frozen(); },  [] { return Error::internal(); },
        [] { return Error::unknown(); },
    };
    for (auto const& make : makers) {
        Any reference;
        {
            Any const shared = make();
            ASSERT_TRUE(is_kind(shared, ObjectType::INSTANCE)) << shared;
            EXPECT_TRUE(object_of(shared)->is_static()) << shared;
            EXPECT_TRUE(same_object(shared, make())) << shared;
            reference = make_weak_ref(shared);
        }
        EXPECT_TRUE(same_object(unwrap(reference), make())) << reference;
    }
}

TEST(Lifetime, TheSharedEmptyTupleOutlivesItsHandlesAndNoSwapChangesIt)
{
    auto& shared = static_cast<object_value_tuple&>(*g_value_tuple_empty);
    EXPECT_TRUE(shared.is_static());
    Any reference;
    {
        Any const empty = adopt(g_value_tuple_empty);
        reference = make_weak_ref(empty);
    }
    EXPECT_TRUE(same_object(unwrap(reference), adopt(g_value_tuple_empty)));

    // A new empty tuple is a tuple of its own, and a swap with it exchanges nothing but still tells its watchers.
    Any const other = make_tuple_of({});
    EXPECT_NE(object_of(other), g_value_tuple_empty);
    Recorder recorder(other);
    EXPECT_FALSE(shared.swap(object_as<object_value_tuple>(other)).is_error());
    EXPECT_FALSE(object_as<object_value_tuple>(other).swap(shared).is_error());
    EXPECT_EQ(recorder.take().size(), 2U);

    Any const one = make_tuple_of({1});
    EXPECT_EQ(error_message(shared.swap(object_as<object_value_tuple>(one))), "Items counts mismatch.");
    EXPECT_EQ(error_message(shared.set(0, 1)), "Index out of range: 0.");
    EXPECT_EQ(shared.length(), 0U);
    EXPECT_EQ(object_as<object_value_tuple>(one).at(0), 1);
    EXPECT_EQ(shared.elements_type(), Untyped::getType());
}

TEST(Change, ASwapWithItselfChangesNothingAndTellsNobody)
{
    Any const list = make_list_of({1, 2});
    Any const tuple = make_tuple_of({1, 2});
    Any const map = adopt(new object_value_hash_map);
    object_as<object_value_hash_map>(map).set(1, 2);
    Any const set = adopt(new object_value_hash_set);
    object_as<object_value_hash_set>(set).insert(1);
    struct Case {
        Any container;
        std::function<bool()> swap;
    };
    for (auto const& [container, swap] : {
             Case{list, [&] { return object_as<object_value_list>(list).swap(object_as<object_value_list>(list)); }},
             {tuple,
              [&] {
                  return !object_as<object_value_tuple>(tuple).swap(object_as<object_value_tuple>(tuple)).is_error();
              }},
             {map, [&] { return object_as<object_value_hash_map>(map).swap(object_as<object_value_hash_map>(map)); }},
             {set,
              [&] {
                  object_as<object_value_hash_set>(set).swap(object_as<object_value_hash_set>(set));
                  return true;
              }},
         }) {
        String const before = display(container);
        Recorder recorder(container);
        EXPECT_TRUE(swap()) << container;
        EXPECT_EQ(display(container), before);
        EXPECT_TRUE(recorder.take().empty()) << container;
    }
    // The frozen rule stays as it is for any other swap.
    object_of(list)->freeze();
    EXPECT_FALSE(object_as<object_value_list>(list).swap(object_as<object_value_list>(list)));
    object_of(map)->freeze();
    EXPECT_FALSE(object_as<object_value_hash_map>(map).swap(object_as<object_value_hash_map>(map)));
}

TEST(HashMap, AnIsSameMethodThatReadsTheMapRunsWhileItIsUnlocked)
{
    Any owner;
    int asked = 0;
    Class_Generic const type = same_while_not_empty("SameAsAllInAMap", owner, asked);
    Any const first = type();
    owner = adopt(new object_value_hash_map);
    auto& map = object_as<object_value_hash_map>(owner);
    map.set("key", first);
    Recorder recorder(owner);
    map.set("key", type());
    EXPECT_GT(asked, 0);
    EXPECT_TRUE(same_object(map.get("key", {}), first));
    EXPECT_TRUE(recorder.take().empty());
    owner = {};
}
