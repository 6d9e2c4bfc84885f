#include "platform/Sanitizers.h"
#include "tests/support/ForkUnderLoad.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_sequence.h"

#include <atomic>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::internal;

namespace {

/// What each call of a watcher's "call" received after the watcher itself, one line a call.
std::vector<std::string> g_calls;

std::string received(Any const& self, Ellipsis<Any> const& rest)
{
    std::string line = object_of(self) ? "w" : "?";
    for (Any const& argument : items_of(rest))
        line += " " + display(argument).toStdString();
    return line;
}

void record(Any const& self, Ellipsis<Any> const& rest)
{
    g_calls.push_back(received(self, rest));
}

/// A class whose instances watch through their class's method "call" and say that it takes `count` arguments.
Class_Generic counted_watcher(Any const& count)
{
    return class_builder("CountedWatcher")
        .methods(method("call", +record, "self, rest"))
        .properties(property("parameterCount").value(count))
        .define()
        .unwrap();
}

TEST(Watchers, AnInstanceIsCalledWithItselfAndWhatItsParameterCountAsksFor)
{
    struct Case {
        Any count;
        std::vector<std::string> calls;
    };
    for (auto const& [count, calls] : {Case{Any(0), {"w"}},
                                       {Any(1), {"w 7"}},
                                       {Any(2), {"w <List<Any> [7,'v']>"}},
                                       {Any(3), {"w <List<Any> [7,'v']>"}},
                                       {Any(String("two")), {}},
                                       {Any(), {}}}) {
        Any const watcher = counted_watcher(count)();
        Any const watched = make_list_of({});
        object_of(watched)->watch(watcher);
        g_calls.clear();
        object_of(watched)->notify(Any(7), String("v"));
        EXPECT_EQ(g_calls, calls) << display(count).toStdString();
    }
}

TEST(Watchers, AnInstanceWithMethodsOfItsOwnIsCalledByItsOwnCallWithTheArgumentsThemselves)
{
    for (auto const& [count, calls] : {std::pair{0, "w"}, {1, "w 7"}, {2, "w 7 'v'"}}) {
        Any const watcher = counted_watcher(Any(count))();
        ASSERT_FALSE(insert_method(watcher, I_Callable_Generic::$call, I_Callable_Generic(+record)).is_error());
        Any const watched = make_list_of({});
        object_of(watched)->watch(watcher);
        g_calls.clear();
        object_of(watched)->notify(Any(7), String("v"));
        EXPECT_EQ(g_calls, std::vector<std::string>{calls}) << count;
    }
}

TEST(Watchers, OneWatchedWeaklyIsToldWhileHeldElsewhereAndPassedOverOnceItHasDied)
{
    int calls = 0;
    Any watcher = make_closure([&calls] { ++calls; });
    Any const watched = make_list_of({});
    object_of(watched)->watch_weakly(*object_of(watcher));
    object_of(watched)->notify(Any(7), String("v"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(object_of(watched)->watchers().size(), 1u);

    // Its registration does not keep it: once its holders let it go, it is neither told nor listed.
    watcher = {};
    object_of(watched)->notify(Any(7), String("v"));
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(object_of(watched)->watchers().empty());
}

// The heaps of the address and thread sanitizers of g++ 12 are not safe across a fork: there a child waits for good on
// a lock of the sanitizer's allocator that a thread of the parent held, before it reaches any lock of ours.
#if !WSHARED_ADDRESS_SANITIZER && !WSHARED_THREAD_SANITIZER
std::atomic<int64_t> g_heard{0};

void hear(Any const&, Ellipsis<Any> const&)
{
    g_heard.fetch_add(1, std::memory_order_relaxed);
}

TEST(Watchers, AChildForkedWhileOtherThreadsDropWhatOneSharedWatcherWatchesFinishes)
{
    Class_Generic const instances = class_builder("ForkedWatcher")
                                        .methods(method("call", +hear, "self, rest"))
                                        .properties(property("parameterCount").value(Any(2)))
                                        .define()
                                        .unwrap();
    struct Case {
        char const* watcher;
        Any made;
        bool weakly = false;
    };
    // Each is asked how many arguments it takes, and then called, as every watched object dies.
    Case const cases[]{
        {"a multimethod", merge_overloads("heard", make_closure([](int64_t) { g_heard.fetch_add(1); }),
                                          make_closure([](int64_t, Any const&) { g_heard.fetch_add(1); }))},
        {"an instance", instances()},
        {"a closure watching weakly", make_closure([](int64_t, Any const&) { g_heard.fetch_add(1); }), true},
    };
    for (auto const& [name, watcher, weakly] : cases) {
        auto const watchAndDrop = [&watcher, weakly] {
            Any const watched = make_list_of({});
            if (weakly)
                object_of(watched)->watch_weakly(*object_of(watcher));
            else
                object_of(watched)->watch(watcher);
        };
        auto const seen = ::test::fork_under_load(
            4, 100,
            [&watchAndDrop] {
                for (int round = 0; round < 100; ++round)
                    watchAndDrop();
            },
            [&watchAndDrop] {
                int64_t const before = g_heard.load();
                watchAndDrop();
                return g_heard.load() > before;
            });
        EXPECT_EQ(seen.hung, 0) << name << ", after " << seen.forks << " children";
        EXPECT_EQ(seen.failed, 0) << name << ", after " << seen.forks << " children";
    }
}
#endif

} // namespace
