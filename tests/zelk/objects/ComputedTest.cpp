#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/List.h"
#include "zelk/core/main_thread.h"
#include "zelk/core/thread_pool.h"
#include "zelk/core/watching.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/None.h"

#include <atomic>
#include <functional>
#include <future>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using Policy = Computed_Generic::Policy;
using testing::ElementsAre;

namespace {

/// A function that counts its runs and answers their number.
struct counted {
    std::shared_ptr<std::atomic<int>> runs = std::make_shared<std::atomic<int>>(0);

    Any function() const
    {
        return make_closure([runs = runs] { return int64_t{++*runs}; });
    }
    int count() const { return *runs; }
};

object_value_computed& computed(Any const& value)
{
    return object_as<object_value_computed>(value);
}

/// Takes the list as a list, so that what stands for it is looked through.
int64_t length_of(List<Any> const& items)
{
    return items.length();
}

} // namespace

TEST(Computed, RunsOnceAndThenLetsItsSourcesGo)
{
    counted const runs;
    Any const value = make_computed(Policy::LAZY, runs.function());
    EXPECT_FALSE(computed(value).requested());
    EXPECT_EQ(computed(value).evaluate(), 1);
    EXPECT_EQ(computed(value).evaluate(), 1);
    EXPECT_EQ(runs.count(), 1);
    EXPECT_TRUE(is_none(computed(value).source_func()));
    EXPECT_EQ(computed(value).source_args().size(), 0u);

    Any const ready = adopt(new object_value_computed(std::in_place, Any("ready")));
    EXPECT_TRUE(computed(ready).evaluated() && computed(ready).requested());
    EXPECT_TRUE(computed(ready).source_result_type().matches("text"));
    EXPECT_FALSE(computed(ready).source_result_type().matches(5));
}

TEST(Computed, ACachedValueRunsAgainAfterAChangeOfItsSources)
{
    Any const list = make_list_of({1});
    Any const cached = make_computed(Policy::CACHED, make_closure(length_of), {list});
    Recorder recorder(cached);
    computed(cached).invalidate();
    EXPECT_THAT(recorder.take(), testing::IsEmpty());

    EXPECT_EQ(computed(cached).evaluate(), 1);
    object_as<object_value_list>(list).append(2);
    EXPECT_THAT(recorder.take(), ElementsAre("7 none"));
    EXPECT_FALSE(computed(cached).evaluated());
    EXPECT_EQ(computed(cached).evaluate(), 2);
    EXPECT_EQ(computed(cached).source_args().size(), 1u);
    // Watched once, however often it runs.
    EXPECT_EQ(object_of(list)->watchers().size(), 1u);

    for (Policy policy : {Policy::LAZY, Policy::EAGER, Policy::DEFERRED}) {
        Any const value = make_computed(policy, make_closure(length_of), {list});
        computed(value).evaluate();
        computed(value).invalidate();
        EXPECT_TRUE(computed(value).evaluated());
    }
}

TEST(Computed, ACachedValueTakesAMessageCodeAsAnUnsignedThirtyTwoBitNumber)
{
    Any const list = make_list_of({1});
    Any const cached = make_computed(Policy::CACHED, make_closure(length_of), {list});
    EXPECT_EQ(computed(cached).evaluate(), 1);
    auto const watchers = object_of(list)->watchers();
    ASSERT_EQ(watchers.size(), 1u);
    I_Callable_Generic const invalidator = I_Callable_Generic::cast(watchers[0]).unwrap();
    EXPECT_THAT(invalidator.signature().toString().toStdString(), testing::EndsWith(": UInt32 )"));

    for (auto const& [what, code] : {std::pair{"-1", Any(-1)}, {"2^32", Any(int64_t{1} << 32)}, {"a text", Any("7")}}) {
        EXPECT_THAT(error_message(invalidator(code)), testing::StartsWith("Expected argument of type 'UInt32'"))
            << what;
        EXPECT_TRUE(computed(cached).evaluated()) << what;
    }
    EXPECT_EQ(invalidator(3), Any());
    EXPECT_TRUE(computed(cached).evaluated());
    EXPECT_EQ(invalidator(static_cast<uint32_t>(MessageId::RESET)), Any());
    EXPECT_FALSE(computed(cached).evaluated());
}

TEST(Computed, ACachedValueWatchesWhatEachSourceStandsFor)
{
    // Each source stands for the list; a change of the list is a change of the source.
    struct Case {
        char const* name;
        std::function<Any(Any const& list)> source;
    };
    for (auto const& [name, source] : {
             Case{"the list", [](Any const& list) { return list; }},
             {"a weak reference", [](Any const& list) { return make_weak_ref(list); }},
             {"a computed value",
              [](Any const& list) { return make_computed(Policy::LAZY, make_closure([list] { return list; })); }},
         }) {
        Any const list = make_list_of({1});
        Any value = make_computed(Policy::CACHED, make_closure(length_of), {source(list)});
        EXPECT_EQ(computed(value).evaluate(), 1) << name;
        object_as<object_value_list>(list).append(2);
        EXPECT_FALSE(computed(value).evaluated()) << name;
        EXPECT_EQ(computed(value).evaluate(), 2) << name;
        EXPECT_EQ(object_of(list)->watchers().size(), 1u) << name;
        value = {};
        EXPECT_FALSE(object_of(list)->has_watchers()) << name;
    }

    // A target that dies first tells the value so, and leaves its subscription nothing to detach.
    {
        Any list = make_list_of({1});
        Any const value =
            make_computed(Policy::CACHED, make_closure([](Any const&) { return int64_t{1}; }), {make_weak_ref(list)});
        computed(value).evaluate();
        list = {};
        EXPECT_FALSE(computed(value).evaluated());
        EXPECT_EQ(computed(value).evaluate(), 1);
    }

    // The function is a source too; nothing watches none; an immortal object is left as it was found.
    Any const function = make_closure([](Any const&, Any const&, Any const&) { return int64_t{7}; });
    Any const none = share(g_value_none);
    Any const immortal = Any(5);
    ASSERT_TRUE(object_of(immortal)->is_static());
    Any value = make_computed(Policy::CACHED, function, {None(), none, immortal});
    computed(value).evaluate();
    EXPECT_FALSE(object_of(none)->has_watchers());
    for (Any const& source : {function, immortal}) {
        zelk::notify(source, MessageId::PROPERTY_CHANGED, String("name"));
        EXPECT_FALSE(computed(value).evaluated());
        computed(value).evaluate();
    }
    value = {};
    EXPECT_FALSE(object_of(function)->has_watchers());
    EXPECT_FALSE(object_of(immortal)->has_watchers());
}

TEST(Computed, AValueComputedFromAComputedOneIsDroppedWithItsResultAndWatchesItsOutcome)
{
    // A reset of the value that it is computed from drops its result in turn, though the outcome is a number that
    // never changes.
    Any const list = make_list_of({1});
    Any const cached = make_computed(Policy::CACHED, make_closure(length_of), {list});
    Any const doubled = make_computed(Policy::CACHED, make_closure([](int64_t n) { return n * 2; }), {cached});
    EXPECT_EQ(computed(doubled).evaluate(), 2);
    object_as<object_value_list>(list).append(2);
    EXPECT_FALSE(computed(cached).evaluated());
    EXPECT_FALSE(computed(doubled).evaluated());
    EXPECT_EQ(computed(doubled).evaluate(), 4);
    object_as<object_value_list>(list).append(3);
    EXPECT_EQ(computed(doubled).evaluate(), 6);
    // However often it runs, the value that it comes from has one watcher, and the list only its own.
    EXPECT_EQ(object_of(cached)->watchers().size(), 1u);
    EXPECT_EQ(object_of(list)->watchers().size(), 1u);

    // An outcome that changes in place, under a value that is never reset, drops the result too.
    Any const lazy = make_computed(Policy::LAZY, make_closure([list] { return list; }));
    Any const counted = make_computed(Policy::CACHED, make_closure(length_of), {lazy});
    EXPECT_EQ(computed(counted).evaluate(), 3);
    object_as<object_value_list>(list).append(4);
    EXPECT_FALSE(computed(counted).evaluated());
    EXPECT_EQ(computed(counted).evaluate(), 4);

    // Released, it leaves both the value and the outcome without its watchers.
    Any last = make_computed(Policy::CACHED, make_closure(length_of), {lazy});
    computed(last).evaluate();
    last = {};
    EXPECT_EQ(object_of(lazy)->watchers().size(), 1u);
    EXPECT_EQ(object_of(list)->watchers().size(), 2u);
}

TEST(Computed, ARequestFromInsideItsOwnRunIsRefused)
{
    Any value;
    Any const inner = make_closure([&value] { return computed(value).evaluate(); });
    value = make_computed(Policy::LAZY, inner);
    EXPECT_EQ(error_message(computed(value).evaluate()), "Recursion detected!");
    value = {};
}

TEST(Computed, RacingRequestsRunTheFunctionOnce)
{
    for (Policy policy : {Policy::LAZY, Policy::CACHED}) {
        counted const runs;
        Any const value = make_computed(policy, runs.function());
        ::test::run_together(8, [&](int) { EXPECT_EQ(computed(value).evaluate(), 1); });
        EXPECT_EQ(runs.count(), 1);
    }
}

TEST(Computed, ARacingRequestGetsTheOldOrANewResultNeverNone)
{
    Any const value = make_computed(Policy::CACHED, counted().function());
    std::atomic<bool> done{false};
    auto invalidator = std::async(std::launch::async, [&] {
        while (!done)
            computed(value).invalidate();
    });
    for (int request = 0; request < 20'000; ++request)
        ASSERT_TRUE(Integer::cast(computed(value).evaluate())) << request;
    done = true;
}

TEST(Computed, ADeferredValueRunsAtItsReleaseIfNobodyAskedForIt)
{
    for (auto [policy, expected] : {std::pair{Policy::DEFERRED, 1}, {Policy::LAZY, 0}}) {
        counted const runs;
        Any value = make_computed(policy, runs.function());
        value = {};
        EXPECT_EQ(runs.count(), expected);
    }
}

TEST(Computed, MoreArgumentsThanACallTakesGiveAnError)
{
    any_vector arguments;
    for (int argument = 0; argument < 13; ++argument)
        arguments.push_back(argument);
    counted const runs;
    Any const function = runs.function();
    object_as<object_value_callable>(function).rename("count");
    Any const value = make_computed(Policy::LAZY, function, std::move(arguments));
    // The refusal of a call with a list: the function's bracketed name first.
    EXPECT_EQ(error_message(computed(value).evaluate()), "[count] Too many arguments.");
    EXPECT_EQ(runs.count(), 0);
}

TEST(Computed, AnAsynchronousRequestRunsOnThePoolAndThenCallsBack)
{
    std::promise<Any> heard;
    Any const value = make_computed(Policy::LAZY, make_closure([] { return int64_t{7}; }));
    computed(value).evaluate_async(make_closure([&](Any const& result) { heard.set_value(result); }));
    EXPECT_EQ(heard.get_future().get(), 7);
    EXPECT_TRUE(computed(value).wait_for(0));

    // An evaluated value calls back at once, on this thread.
    std::thread::id caller;
    computed(value).evaluate_async(make_closure([&] { caller = std::this_thread::get_id(); }));
    EXPECT_EQ(caller, std::this_thread::get_id());

    Any const idle = make_computed(Policy::LAZY, counted().function());
    auto const start = std::chrono::steady_clock::now();
    EXPECT_FALSE(computed(idle).wait_for(50));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
}

TEST(Computed, WorkersThatAskForAQueuedValueRunItThemselves)
{
    // Every worker waits for a value whose own task is queued behind them.
    auto& pool = thread_pool::instance();
    counted const runs;
    Any const value = make_computed(Policy::LAZY, runs.function());
    std::promise<void> go;
    std::shared_future<void> const started = go.get_future().share();
    std::atomic<int> answered{0}, right{0};
    for (int worker = 0; worker < thread_pool::DEFAULT_WORKERS; ++worker) {
        pool.add_task(I_Callable<Any>([&, started] {
                          started.wait();
                          right += computed(value).evaluate() == 1;
                          ++answered;
                      }),
                      "waiter");
    }
    std::promise<Any> heard;
    computed(value).evaluate_async(make_closure([&](Any const& result) { heard.set_value(result); }));
    go.set_value();
    EXPECT_EQ(heard.get_future().get(), 1);
    while (answered < thread_pool::DEFAULT_WORKERS)
        std::this_thread::yield();
    EXPECT_EQ(right, thread_pool::DEFAULT_WORKERS);
    EXPECT_EQ(runs.count(), 1);
}

TEST(Computed, TheMainThreadWaitsThroughTheHook)
{
    ASSERT_TRUE(is_main_thread());
    static std::atomic<int> yields{0};
    auto const previous = std::exchange(g_yield, []() noexcept {
        ++yields;
        default_yield();
    });
    std::promise<void> release;
    std::shared_future<void> const released = release.get_future().share();
    Any const value = make_computed(Policy::LAZY, make_closure([released] {
                                        released.wait();
                                        return int64_t{1};
                                    }));
    computed(value).evaluate_async(None());
    auto other = std::async(std::launch::async, [&] {
        while (yields == 0)
            std::this_thread::yield();
        release.set_value();
    });
    EXPECT_EQ(computed(value).evaluate(), 1);
    other.get();
    g_yield = previous;
    EXPECT_GT(yields, 0);
}

TEST(Computed, ThreadsThatTakeTurnsRunningAValueNeverSeeARecursion)
{
    // Each thread has run the value before the other's next run: its old run must not count as its own request.
    Any const value = make_computed(Policy::CACHED, counted().function());
    ::test::run_together(2, [&](int) {
        for (int round = 0; round < 5000; ++round) {
            Any const result = computed(value).evaluate();
            ASSERT_TRUE(Integer::cast(result)) << error_message(result);
            computed(value).invalidate();
        }
    });
}

TEST(Computed, AnInvalidatedResultIsReleasedUnlockedSoItsFinalizerMayReadTheValue)
{
    Any value;
    size_t argumentsSeen = 99;
    Class_Generic const type = class_builder("ReadsItsComputedValue")
                                   .finalizer([&](Any const&) { argumentsSeen = computed(value).source_args().size(); })
                                   .define()
                                   .unwrap();
    value = make_computed(Policy::CACHED, make_closure([&] { return type(); }));
    ASSERT_TRUE(is_kind(computed(value).evaluate(), ObjectType::INSTANCE));
    computed(value).invalidate();
    EXPECT_EQ(argumentsSeen, 0u);
    EXPECT_FALSE(computed(value).evaluated());
    value = {};
}
