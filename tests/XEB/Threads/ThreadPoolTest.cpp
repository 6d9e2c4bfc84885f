/*
 * Checks the thread pool and the parallel helpers built on it. Calls enter through `push`, queue
 * for a worker and hand back a result or an exception through a future; `RunInChunks`, `memcpy_mt`
 * and `memset_mt` split a range into chunks instead. The helpers find their pool through the
 * global `gpThreadPool`, which some tests replace.
 */
#include "XEB/publ/Threads/ThreadPool.h"
#include "XEB/publ/Threads/Parallel.h"
#include "XEB/publ/Threads/Semaphore.h"
#include "tests/XEB/Threads/Waiting.h"
#include "tests/XEB/support/CountingPool.h"
#include "tests/XEB/support/Sibling.h"

#include <gmock/gmock.h>

#include <future>
#include <stdexcept>

namespace {

using namespace xeb;
using test::eventually;

TEST(ThreadPool, DeliversResultsAndExceptionsThroughFutures)
{
    ThreadPool pool(0);
    EXPECT_EQ(pool.get_Size(), 1);
    EXPECT_EQ(pool.push([](std::unique_ptr<int> a, int b) { return *a + b; }, std::make_unique<int>(2), 3).get(), 5);
    EXPECT_THROW(pool.push([] { throw std::runtime_error("failed"); }).get(), std::runtime_error);
    EXPECT_EQ(pool.push(std::this_thread::get_id).get(), pool.get_thread(0).get_id());
    EXPECT_TRUE(eventually([&] { return pool.get_IdleThreadCount() == 1; }));
}

TEST(ThreadPool, ResizingWhileBusyLosesNoCall)
{
    constexpr int kCalls = 3000;
    std::atomic<int> done = 0;
    // Declared after `done` and before `producer`: the producer is joined first, then the pool
    // ends, and the counter outlives both.
    ThreadPool pool(4);
    std::jthread const producer([&] {
        for (int call = 0; call < kCalls; ++call)
            pool.push([&] { ++done; });
    });
    for (int size : {2, 6, 1, 40, 3, 1}) {
        pool.Resize(static_cast<uint64_t>(size));
        EXPECT_EQ(pool.get_Size(), size);
    }
    EXPECT_TRUE(eventually([&] { return done == kCalls; }));
}

TEST(ThreadPool, QueuedCallsCanBeTakenOutAndAreDroppedAtTheEnd)
{
    Semaphore gate;
    auto pool = std::make_unique<ThreadPool>(1);
    EXPECT_FALSE(pool->pop());
    pool->push([&] { gate.Wait(); });
    // An empty queue means that the only worker has taken the call and is held at the gate, so
    // later calls stay queued.
    ASSERT_TRUE(eventually([&] { return pool->IsFuncQueueEmpty(); }));
    EXPECT_EQ(pool->get_IdleThreadCount(), 0);

    auto oldest = pool->push([] { return 1; });
    auto dropped = pool->push([] { return 2; });
    pool->pop()();
    EXPECT_EQ(oldest.get(), 1);

    // `pool.reset()` clears the pointer before it destroys the pool, hence the raw copy. The gate
    // opens only once the size is 0, when the pool is already ending, so the worker leaves the
    // second call untouched and its future reports a broken promise.
    std::jthread const opener([&, ending = pool.get()] {
        EXPECT_TRUE(eventually([&] { return ending->get_Size() == 0; }));
        gate.Post();
    });
    pool.reset();
    EXPECT_THROW(dropped.get(), std::future_error);
}

TEST(Parallel, CallsThatNeedThePoolSaySoWithoutOne)
{
    EXPECT_EQ(wasync([] { return 4; }).get(), 4);

    test::ScopedSlot<ThreadPool*> const none(gpThreadPool, nullptr);
    char byte = 0;
    EXPECT_THROW(details::memset_mt(&byte, 1, 1), xInternalError);
    EXPECT_THROW(details::memcpy_mt(&byte, "x", 1), xInternalError);
    // Zero bytes need no pool, and null pointers are then accepted.
    EXPECT_NO_THROW(details::memcpy_mt(nullptr, nullptr, 0));
    try {
        wasync([] {});
        FAIL();
    } catch (xInternalError const& error) {
        EXPECT_EQ(error.get_Param(1), "FILE: XEB/publ/Threads/XEB_ThreadPool FUNCTION: xeb::wasync LINE: 477");
        EXPECT_EQ(error.get_Param(2), "You must call BrindorInit/BrindorInitC before.");
    }
}

TEST(Parallel, ChunksAreTheSameOnThePoolOnAWorkerAndWithoutAPool)
{
    auto const chunkEnds = [] {
        // `begin / 10` gives the chunks that start at 0, 10 and 20 an element each, so they can
        // write without a lock.
        std::vector<uint64_t> ends(3);
        RunInChunks(21, 10, [&](uint64_t begin, uint64_t end) { ends.at(begin / 10) = end; });
        return ends;
    };
    auto const expected = testing::ElementsAre(10, 20, 21);

    ThreadPool single(1);
    test::ScopedSlot<ThreadPool*> const slot(gpThreadPool, &single);
    EXPECT_THAT(chunkEnds(), expected);
    // Here the caller occupies the only worker; chunks that waited for a free one would never
    // finish.
    EXPECT_THAT(single.push(chunkEnds).get(), expected);
    gpThreadPool = nullptr;
    EXPECT_THAT(chunkEnds(), expected);
}

TEST(Parallel, AFailingChunkIsReportedWhenAllHaveFinished)
{
    std::atomic<int> finished = 0;
    auto const work = [&](uint64_t begin, uint64_t) {
        if (begin == 0)
            throw std::runtime_error("failed");
        // Delays the three good chunks past the failure, so that `finished` is 3 only if the
        // exception was held back until they were done.
        test::let_others_run();
        ++finished;
    };
    EXPECT_THROW(RunInChunks(4, 1, work), std::runtime_error);
    EXPECT_EQ(finished, 3);
}

TEST(Parallel, CopiesAndFillsOnThePoolInChunksOfTenMillionBytes)
{
    constexpr uint64_t kSize = details::kMemoryChunkSize;
    std::string source(kSize + 1, 'x');
    std::string target(kSize + 1, '.');
    test::CountingPool counting;
    for (auto [count, calls] : {std::pair<uint64_t, int>{0, 0}, {1, 1}, {kSize, 1}, {kSize + 1, 2}}) {
        details::memcpy_mt(target.data(), source.data(), count);
        EXPECT_EQ(counting.TakeCalls(), calls) << count;
        details::memset_mt(target.data(), '.', count);
        EXPECT_EQ(counting.TakeCalls(), calls) << count;
    }
}

TEST(Parallel, CopiesAndFillsAcrossChunks)
{
    constexpr uint64_t kSize = details::kMemoryChunkSize + 1;
    // One byte more than is written: the dot left at index `kSize` shows that the fill stopped in
    // time.
    std::string source(kSize + 1, '.');
    details::memset_mt(source.data(), 'x', kSize);
    EXPECT_EQ(source.find('.'), kSize);

    // Marks the only byte of the second chunk, so a copy that skipped it would differ.
    source[kSize - 1] = 'y';
    std::string target(kSize + 1, '.');
    details::memcpy_mt(target.data(), source.data(), kSize);
    EXPECT_TRUE(target == source);
}

} // namespace
