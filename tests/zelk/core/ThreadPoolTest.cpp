/*
 * These tests drive a thread pool with tasks that record their start and then block on a shared
 * gate, which makes the moments between queued, running and finished observable. The test thread
 * polls the recorded state until an exact number of tasks has started or finished, then compares
 * the pool's counters and opens the gate. Later tests stop the pool and look at what happens to
 * tasks that were queued, running or added too late.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/core/thread_pool.h"
#include "zelk/definitions/class_builder.h"

#include <future>
#include <mutex>
#include <system_error>
#include <thread>

using namespace zelk;
using namespace zelk::internal;

namespace {

/// Tasks that note the order in which they start and then wait for the gate to open.
struct gated_tasks {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    std::mutex mutex;
    std::vector<int> started;
    size_t finished = 0;

    I_Callable<Any> task(int number)
    {
        // The closure keeps its own copy of the shared future, while the mutex and the counters
        // are reached through this, so the struct must outlive its running tasks.
        return I_Callable<Any>([this, number, opened = opened] {
            {
                std::lock_guard const lock(mutex);
                started.push_back(number);
            }
            opened.wait();
            std::lock_guard const lock(mutex);
            ++finished;
        });
    }

    std::vector<int> when_started(size_t count)
    {
        // The lock ends with the loop body, before the yield, so workers can record their progress
        // between two polls. The count is compared for equality: once more tasks than that have
        // started, the loop never returns.
        for (;; std::this_thread::yield()) {
            std::lock_guard const lock(mutex);
            if (started.size() == count)
                return started;
        }
    }

    std::vector<int> when_finished(size_t count)
    {
        for (;; std::this_thread::yield()) {
            std::lock_guard const lock(mutex);
            if (finished == count)
                return started;
        }
    }
};

void wait_until(auto const& condition)
{
    while (!condition())
        std::this_thread::yield();
}

} // namespace

TEST(ThreadPool, RunsAllItsWorkersAtOnceAndStartsTheRestInOrder)
{
    thread_pool pool;
    gated_tasks tasks;
    for (int number = 0; number < 30; ++number)
        pool.add_task(tasks.task(number), "task");
    std::vector<int> first = tasks.when_started(thread_pool::DEFAULT_WORKERS);
    EXPECT_EQ(pool.active_tasks_count(), thread_pool::DEFAULT_WORKERS);
    // Of 30 tasks 6 are left waiting, so 24 workers hold one task each.
    EXPECT_EQ(pool.scheduled_tasks_count(), 6);
    // Workers may record their starts in any order. After sorting, the highest number is 23, so no
    // later task overtook the first 24.
    std::ranges::sort(first);
    EXPECT_EQ(first.back(), thread_pool::DEFAULT_WORKERS - 1);
    tasks.gate.set_value();
    // The tasks object is destroyed before the pool, so the closures must be done with it by then.
    tasks.when_finished(30);

    // One worker shows the order in which tasks are taken.
    thread_pool single(1);
    gated_tasks inOrder;
    inOrder.gate.set_value();
    for (int number = 0; number < 10; ++number)
        single.add_task(inOrder.task(number), "task");
    EXPECT_EQ(inOrder.when_finished(10), (std::vector{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ThreadPool, StoppingDropsTheQueueAndLetsRunningTasksFinish)
{
    thread_pool pool(2);
    gated_tasks tasks;
    for (int number = 0; number < 5; ++number)
        pool.add_task(tasks.task(number), "task");
    tasks.when_started(2);

    // Stopping blocks until the two running tasks end, and they wait for the gate that this thread
    // opens, so it has to run on another thread.
    auto stopped = std::async(std::launch::async, [&] { pool.stop(); });
    wait_until([&] { return pool.is_stopping(); });
    EXPECT_EQ(pool.scheduled_tasks_count(), 0);
    EXPECT_EQ(stopped.wait_for(std::chrono::milliseconds(20)), std::future_status::timeout);
    tasks.gate.set_value();
    stopped.get();

    pool.add_task(tasks.task(99), "late");
    EXPECT_EQ(tasks.started.size(), 2u);
    EXPECT_EQ(pool.scheduled_tasks_count(), 0);
    EXPECT_THROW(pool.stop(), std::system_error);
}

TEST(ThreadPool, APoolWithoutWorkersKeepsItsTasksUnrun)
{
    thread_pool pool(0);
    gated_tasks tasks;
    pool.add_task(tasks.task(1), "never");
    EXPECT_EQ(pool.scheduled_tasks_count(), 1);
    pool.stop();
    EXPECT_TRUE(tasks.started.empty());
}

TEST(ThreadPool, StoppingReleasesTheDroppedTasksUnlockedSoTheirFinalizersMayAskThePool)
{
    thread_pool pool(0);
    std::vector<bool> stopping;
    Class_Generic const type = class_builder("AsksThePool")
                                   .finalizer([&](Any const&) { stopping.push_back(pool.is_stopping()); })
                                   .define()
                                   .unwrap();
    // The queued closure holds the only instance, so dropping the queue runs the finalizer, which
    // calls back into the pool in the middle of its stop.
    pool.add_task(I_Callable<Any>([held = type()] { return held; }), "dropped");
    pool.stop();
    EXPECT_EQ(stopping, std::vector<bool>{true});
}
