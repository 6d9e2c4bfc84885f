/*
 * Checks locks, thread flags and singletons by letting threads meet on them and comparing counts
 * afterwards. `test::run_together` creates contention, while `test::let_others_run` sleeps long
 * enough for a thread that should be blocked to slip through if the lock lets it. The engine lock
 * tests watch both the flag `gIsGlobalLockTaken` and the nesting level of the mutex.
 */
#include "XEB/publ/Threads/Semaphore.h"
#include "XEB/publ/Threads/Spinlock.h"
#include "XEB/publ/Threads/StEngineLock.h"
#include "XEB/publ/Util_classes/Singleton.h"
#include "tests/XEB/Threads/Waiting.h"
#include "tests/support/Threads.h"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stdexcept>

namespace {

using namespace xeb;

template <class Lock>
void ExpectMutualExclusion()
{
    Lock lock;
    // A plain int, so that two threads inside the lock at once can lose an addition and leave the
    // total below 4 * 5000 = 20000.
    int total = 0;
    test::run_together(4, [&](int) {
        for (int round = 0; round < 5000; ++round) {
            std::lock_guard const guard(lock);
            ++total;
        }
    });
    EXPECT_EQ(total, 20000);
}

TEST(Locks, AdmitOneThreadAtATime)
{
    ExpectMutualExclusion<Spinlock>();
    ExpectMutualExclusion<Thread_Mutex_Win>();
}

TEST(Locks, OnlyTheSpinlockGivesUpInTryLock)
{
    Spinlock spinlock;
    EXPECT_TRUE(spinlock.try_lock());
    EXPECT_FALSE(spinlock.try_lock());

    Thread_Mutex_Win mutex;
    mutex.lock();
    mutex.lock();
    EXPECT_EQ(mutex.get_NestingLevel(), 2U);
    // `try_lock` of this mutex waits: the other thread has 30 ms to ask while the level is 2, and
    // still gets the lock after both unlocks. Had it given up, `owns_lock` would be false.
    auto other = std::async(std::launch::async, [&] { return std::unique_lock(mutex, std::try_to_lock).owns_lock(); });
    test::let_others_run();
    mutex.unlock();
    mutex.unlock();
    EXPECT_TRUE(other.get());
    EXPECT_EQ(mutex.get_NestingLevel(), 0U);
}

TEST(Semaphore, LetsPassAsManyAsWerePosted)
{
    Semaphore semaphore(1);
    std::atomic<int> passed = 0;
    std::jthread const waiter([&] {
        for (; passed < 2; ++passed)
            semaphore.Wait();
    });
    EXPECT_TRUE(test::eventually([&] { return passed == 1; }));
    test::let_others_run();
    EXPECT_EQ(passed, 1);
    semaphore.Post();
}

TEST(ThreadFlag, BelongsToOneThreadAndOneVariable)
{
    TLS_SimpleType_Var<bool> first;
    TLS_SimpleType_Var<bool> second;
    first.put(true);
    EXPECT_TRUE(first.get());
    EXPECT_FALSE(second.get());
    EXPECT_FALSE(std::async(std::launch::async, [&] { return first.get(); }).get());
}

TEST(EngineLock, IsTakenOnceAndReleasedByAnException)
{
    auto const failInside = [] {
        StEngineLock const outer;
        {
            StEngineLock const inner;
            // The inner lock adds no level, and its end must not release what `outer` holds.
            EXPECT_EQ(GetGlobalEngineLock().get_NestingLevel(), 1U);
        }
        EXPECT_TRUE(gIsGlobalLockTaken.get());
        throw std::runtime_error("inside");
    };
    EXPECT_THROW(failInside(), std::runtime_error);
    EXPECT_FALSE(gIsGlobalLockTaken.get());
    EXPECT_EQ(GetGlobalEngineLock().get_NestingLevel(), 0U);
}

TEST(EngineLock, StopsOtherThreadsButNotDiagnosisThreads)
{
    std::atomic<int> entered = 0;
    auto const enter = [&](bool diagnosis) {
        gIsThisDiagnoseMTThread.put(diagnosis);
        StEngineLock const lock;
        ++entered;
    };

    // Declared outside the block so that the thread is joined after the lock is released; joining
    // it under the lock would wait forever.
    std::jthread ordinary;
    {
        StEngineLock const lock;
        ordinary = std::jthread(enter, false);
        std::jthread(enter, true).join();
        test::let_others_run();
        EXPECT_EQ(entered, 1);
    }
    ordinary.join();
    EXPECT_EQ(entered, 2);
}

TEST(NamedLocks, AreElevenDifferentLocks)
{
    std::set<Thread_Mutex_Win*> locks;
    for (auto get : {GetGlobalEngineLock, GetNotificationCenterLock, GetDiagnoseMTLock, GetLocalizableLock,
                     GetLogFolderCreationLock, GetLogTimeStampLock, GetReindexMTLock, GetReportsLogLock,
                     GetTaskManagerLock, GetTunesLogLock, GetWarningLogLock}) {
        // Calls each getter twice: 22 addresses shrink to 11 only if a getter returns the same
        // lock again and shares it with no other.
        locks.insert({&get(), &get()});
    }
    EXPECT_EQ(locks.size(), 11U);
}

struct Counted : SingletonEternal<Counted> {
    static inline std::atomic<int> made = 0;
    static inline std::atomic<int> destroyed = 0;
    Counted()
    {
        ++made;
        // Holds the constructor open for 30 ms, so that other threads ask for the instance while
        // it is still being made.
        test::let_others_run();
    }
    ~Counted() override { ++destroyed; }
};

TEST(Singleton, IsMadeOnceAndAgainAfterCleanUp)
{
    // From no instance, whatever an earlier run in the process left.
    Singleton<Counted>::CleanUp();
    int const made = Counted::made;
    int const destroyed = Counted::destroyed;
    test::run_together(4, [](int) { EXPECT_NE(Counted::Instance(), nullptr); });
    EXPECT_EQ(Counted::made, made + 1);

    // `CleanUp` called through `Counted` leaves the instance alone; the one of
    // `Singleton<Counted>` destroys it, and the next `Instance` makes a second.
    Counted::CleanUp();
    EXPECT_EQ(Counted::destroyed, destroyed);
    Singleton<Counted>::CleanUp();
    EXPECT_EQ(Counted::destroyed, destroyed + 1);
    Counted::Instance();
    EXPECT_EQ(Counted::made, made + 2);
}

} // namespace
