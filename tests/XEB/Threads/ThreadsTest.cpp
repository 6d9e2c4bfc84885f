/*
 * Takes the three thread classes, the thread hooks and the per-thread localizable object through
 * their life cycles. `Task` adapts a function and an exit code to `I_Task`, which `Thread_Win`
 * runs on a new thread and `Thread_Null` on the calling one; `Thread_Simple` takes a plain
 * function and its argument. A `Thread_Win` made with defaults stands still until `Resume`, and
 * `Wait` returns its exit code.
 */
#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Threads/Semaphore.h"
#include "XEB/publ/Threads/ThreadFlags.h"
#include "XEB/publ/Threads/ThreadHooks.h"
#include "XEB/publ/Threads/ThreadPool.h"
#include "XEB/publ/Threads/Thread_Null.h"
#include "XEB/publ/Threads/Thread_Simple.h"
#include "XEB/publ/Threads/Thread_Win.h"
#include "tests/XEB/Threads/Waiting.h"
#include "tests/XEB/support/Sibling.h"

#include <array>
#include <stdexcept>
#include <thread>

namespace {

using namespace xeb;
using test::eventually;
using test::let_others_run;

// As the second constructor argument of `Thread_Win`, it makes the thread run without `Resume`.
constexpr uint32_t kStartNow = 0;

// Reference-counted, so a test and several threads can share one task. Whatever `m_work` captures
// by reference must outlive the threads that run it.
class Task : public RefCounted<I_Task> {
public:
    Task(std::function<void()> work, uint32_t exitCode) : m_work(std::move(work)), m_exitCode(exitCode) {}
    uint32_t get_ExitCode() const override { return m_exitCode; }
    void Run() override { m_work(); }

private:
    std::function<void()> m_work;
    uint32_t m_exitCode;
};

smart_ptr<I_Task> MakeTask(std::function<void()> work, uint32_t exitCode = 0)
{
    return make_smart<Task>(std::move(work), exitCode);
}

[[noreturn]] void Fail()
{
    throw std::runtime_error("failed");
}

TEST(Thread_Win, StartsSuspendedAndRunsAfterResume)
{
    std::atomic<bool> ran = false;
    Thread_Win thread(MakeTask([&] { ran = true; }, 7));
    let_others_run();
    EXPECT_FALSE(ran);
    EXPECT_TRUE(thread.get_Alive());
    EXPECT_NE(thread.get_ID(), 0U);
    EXPECT_EQ(thread.get_ExitCode(), Thread_Win::kStillActive);

    thread.Resume();
    EXPECT_EQ(thread.Wait(), 7U);
    EXPECT_TRUE(ran);
    EXPECT_EQ(thread.get_ID(), 0U);
}

TEST(Thread_Win, EndsWithTheCodeOfItsOutcome)
{
    struct Case {
        smart_ptr<I_Task> task;
        uint32_t exitCode;
    };
    // No task ends with 0, an exception that leaves the task with 0xFFFFFFFF, and otherwise the
    // task's own code counts. The stack size of 1 below must still give a working thread.
    for (auto const& [task, exitCode] : {Case{nullptr, 0}, {MakeTask(Fail), 0xFFFFFFFF}, {MakeTask([] {}, 259), 259}}) {
        Thread_Win thread(task, kStartNow, -1, 1);
        EXPECT_EQ(thread.Wait(), exitCode);
        EXPECT_FALSE(thread.get_Alive());
    }
}

TEST(Thread_Win, TheLastCopyWaitsForTheTaskUnlessItWasNeverResumed)
{
    int runs = 0;
    auto const task = MakeTask([&] {
        let_others_run();
        ++runs;
    });
    {
        Thread_Win const neverResumed(task);
        // Together with `neverResumed`, three threads are made from one task. The assignment drops
        // the second while it is suspended, so it never runs the task; the temporary copy resumes
        // the third, and `copy` waits for it at the end of the block. That wait lets a plain int
        // count the runs.
        Thread_Win copy = Thread_Win(task);
        copy = Thread_Win(task);
        Thread_Win(copy).Resume();
    }
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(task->get_RefsCount(), 1U);
}

TEST(Thread_Win, SuspendHaltsARunningThreadUntilEveryResume)
{
    std::atomic<uint64_t> steps = 0;
    std::atomic<bool> stop = false;
    auto const step = [&] {
        for (; !stop; ++steps)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
    };
    // A thread may halt a little after `Suspend` returns, so this compares the counter across 30
    // ms and is repeated until it holds.
    auto const standsStill = [&] {
        uint64_t const before = steps;
        let_others_run();
        return steps == before;
    };

    Thread_Win thread(MakeTask(step), kStartNow);
    EXPECT_TRUE(eventually([&] { return steps > 0; }));
    thread.Suspend();
    thread.Suspend();
    EXPECT_TRUE(eventually(standsStill));

    // Set while the thread is halted, so the loop can end only once it moves again: two
    // suspensions need two resumes, and the first leaves it alive.
    stop = true;
    thread.Resume();
    let_others_run();
    EXPECT_TRUE(thread.get_Alive());
    thread.Resume();
    EXPECT_EQ(thread.Wait(), 0U);
    thread.Suspend();
}

TEST(Thread_Win, WaitsForAnyNumberOfThreadsOrUntilTheTimeOut)
{
    Semaphore gate;
    std::array<Thread_Win*, 70> threads{};
    // `last` is computed while the task is made and copied into it, as the loop variable is gone
    // when the task runs. The final thread alone stays behind the gate.
    for (auto& thread : threads)
        thread = new Thread_Win(MakeTask([&, last = &thread == &threads.back()] {
            if (last) {
                gate.Wait();
                let_others_run();
            }
        }));
    Thread_Win::Resume(threads.data(), threads.size());

    Thread_Win::Wait(threads.data(), threads.size(), 20);
    EXPECT_TRUE(threads.back()->get_Alive());
    gate.Post();
    Thread_Win::Wait(threads.data(), threads.size(), Thread_Win::kInfinite);
    EXPECT_FALSE(threads.back()->get_Alive());
    Thread_Win::Destroy(threads.data(), threads.size());
}

TEST(Thread_Win, SpawnStopsAtTheFirstThreadThatCannotBeMade)
{
    constexpr uint64_t kImpossibleStack = uint64_t{1} << 60;
    uint32_t values[] = {5, 6, 7};
    void* const arguments[] = {&values[0], &values[1], &values[2]};
    uint64_t const stackSizes[] = {0, kImpossibleStack, 0};
    Thread_Win::Handle handles[3];

    auto const echo = [](void* value) { return *static_cast<uint32_t*>(value); };
    // The second thread asks for 2^60 bytes of stack. `Spawn` returns 1, the number of threads
    // made before the failure, and leaves a null handle there, which `Wait` has to accept.
    ASSERT_EQ(Thread_Win::Spawn(3, echo, arguments, handles, nullptr, nullptr, stackSizes), 1U);
    EXPECT_EQ(handles[1], nullptr);
    handles[0]->resume();
    Thread_Win::Wait(handles, 3);
    EXPECT_EQ(handles[0]->exitCode(), 5U);

    EXPECT_THROW(Thread_Win(nullptr, kStartNow, 0, kImpossibleStack), xExternalError);
}

TEST(Thread_Null, RunsItsTaskOnceOnTheCallingThread)
{
    int runs = 0;
    auto const task = MakeTask([&] { ++runs; }, 9);
    Thread_Null thread(task, 1);
    EXPECT_TRUE(thread.get_Alive());
    EXPECT_EQ(thread.get_ID(), 1U);
    EXPECT_EQ(thread.Wait(), 0U);

    // The second resume finds the task done, so `runs` stays 1. Before the first, `Wait` returned
    // 0 instead of blocking.
    Thread_Null* const twice[] = {&thread, &thread};
    Thread_Null::Resume(twice, 2);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(thread.Wait(), 9U);
    // With 0 the task runs inside the constructor: the object is finished when made, and an
    // exception of the task reaches the caller.
    EXPECT_FALSE(Thread_Null(task, 0).get_Alive());
    EXPECT_THROW(Thread_Null(MakeTask(Fail), 0), std::runtime_error);
}

/// Counts the calls of the three hook slots.
class ThreadHooks : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The workers of the process's pool read the slots as they start.
        ASSERT_TRUE(eventually([] { return gpThreadPool->get_IdleThreadCount() == gpThreadPool->get_Size(); }));
    }

    // The slots below are already set here, as members are initialised before the constructor
    // body.
    ThreadHooks() { starts = stops = synchs = 0; }

    static inline std::atomic<int> starts, stops, synchs;

private:
    test::ScopedSlot<ThreadHook> m_start{pBrindorThreadInitEx, [] { ++starts; }};
    test::ScopedSlot<ThreadHook> m_stop{pBrindorThreadShutDownEx, [] { ++stops; }};
    test::ScopedSlot<ThreadHook> m_synch{pBrindorThread_Synch_GTLS_Vars, [] { ++synchs; }};
};

TEST_F(ThreadHooks, CallTheSlotsAtTheOutermostLevelOnly)
{
    // An unmatched shutdown is ignored: it calls no hook, and the next init still counts as the
    // outermost.
    BrindorThreadShutDown();
    BrindorThreadInit();
    BrindorThreadInitForServer();
    EXPECT_TRUE(gIsThisWServerThread.get());
    BrindorThreadShutDownForServer();
    EXPECT_FALSE(gIsThisWServerThread.get());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(stops, 0);

    BrindorThreadShutDown();
    BrindorThreadShutDown();
    EXPECT_EQ(stops, 1);
}

TEST_F(ThreadHooks, RunOnPoolWorkersAndSimpleThreadsOnly)
{
    Thread_Win(MakeTask([] {}), kStartNow).Wait();
    EXPECT_EQ(starts, 0);

    // The stop hook must run even though the function throws; the moved-to object does the join.
    Thread_Simple first([](void*) -> uint32_t { Fail(); }, nullptr);
    Thread_Simple moved(std::move(first));
    moved.join();
    EXPECT_EQ(stops, 1);

    {
        // The end of the block ends both workers, which brings the totals to 1 + 2 = 3 starts and
        // as many stops.
        ThreadPool pool(2);
        for (int call = 0; call < 3; ++call)
            pool.push([] {}).get();
    }
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(stops, 3);
    EXPECT_EQ(synchs, 3);
}

TEST(ExclusiveLocalizable, IsGivenBackAtTheLastShutDownOrTheThreadsEnd)
{
    BrindorThreadInit();
    auto const own = GetLocalizableSys_Exclusive();
    EXPECT_EQ(own, GetLocalizableSys_Exclusive());
    // One reference is `own`, the other is the thread's, which the shutdown gives back.
    EXPECT_EQ(own->get_RefsCount(), 2U);
    BrindorThreadShutDown();
    EXPECT_EQ(own->get_RefsCount(), 1U);

    smart_ptr<I_Localizable> other;
    // This thread calls neither init nor shutdown, so its end has to release the reference.
    std::jthread([&] { other = GetLocalizableSys_Exclusive(); }).join();
    EXPECT_NE(other, own);
    EXPECT_EQ(other->get_RefsCount(), 1U);
}

TEST(Thread_Simple, OutlivesItsObject)
{
    // Static, since no join ties the thread to this scope. The 30 ms sleep makes it write after
    // its `Thread_Simple` is gone.
    static std::atomic<bool> ran;
    Thread_Simple(
        [](void* flag) {
            let_others_run();
            *static_cast<std::atomic<bool>*>(flag) = true;
            return 0U;
        },
        &ran);
    EXPECT_TRUE(eventually([] { return ran.load(); }));
}

} // namespace
