/*
 * Checks that large sets give the same answers with and without a thread pool, and that work is
 * handed over from the intended sizes on. The pool in use is the global gpThreadPool, which the
 * tests replace for a scope. One computation runs without a pool, with several workers, and on a
 * worker of the pool itself; a pool that counts calls then measures how many chunks each job
 * makes.
 */
#include "XEB/publ/Threads/ThreadPool.h"
#include "tests/XEB/Sets/Items.h"
#include "tests/XEB/support/CountingPool.h"
#include "tests/XEB/support/Sibling.h"

#include <gtest/gtest.h>

#include <functional>
#include <future>

using namespace test;
using namespace xeb;

namespace {

/// Answers about sets so large that their counts, copies, fills and searches are split when there is a pool.
Items answers_about_large_sets()
{
    constexpr uint32_t kBits = 90'000'000;
    constexpr uint32_t kItems = 2'500'001;
    Items answers;

    // 90,000,000 bits take 11,250,004 bytes, enough for copies and fills to be split.
    Bits ranged(kBits);
    ranged.SetBits(5, kBits - 5);
    Bits copy = ranged;
    // The range 5..89,999,995 holds 89,999,991 items and 400,001 of them go, which leaves
    // 89,599,990. The difference below must give back exactly the 400,001.
    copy.ClearBits(8'000'000, 8'400'000);
    answers.push_back(copy.CountBits_1());
    answers.push_back(Bits::Combine(ranged, SetOperation::Difference, copy).get_Count());
    Bits few(100);
    few.SetAll();
    // The smaller set ends at 100, so 5..100 remains, 96 items, and all storage beyond it must be
    // cleared.
    copy.IntersectionInPlace(few);
    answers.push_back(copy.get_Count());

    ArraySet array;
    array.InitSelf_BySeq_1N(kItems);
    array.Append(7);
    // The searched items lie on both sides of a chunk boundary and at the end, and the last one is
    // absent. Item n stands at place n, so each answer equals the item, or 0 when not found.
    for (uint32_t const item : {1'000'000u, 1'000'001u, kItems, kItems + 1}) {
        uint32_t const* const place = array.FindItem_NotSorted(item);
        answers.push_back(place ? static_cast<uint32_t>(place - array.begin()) + 1 : 0);
    }
    return answers;
}

TEST(ParallelSets, AnswerAlikeWithoutAPoolWithOneAndOnItsOnlyWorker)
{
    Items const expected = {89'599'990, 400'001, 96, 1'000'000, 1'000'001, 2'500'001, 0};
    {
        ScopedSlot const noPool(gpThreadPool, nullptr);
        EXPECT_EQ(answers_about_large_sets(), expected);
    }
    {
        ThreadPool pool(3);
        ScopedSlot const withPool(gpThreadPool, &pool);
        EXPECT_EQ(answers_about_large_sets(), expected);
    }
    // Waiting for chunks on the only worker would never end, as no other thread could run them.
    // The pool is declared before the slot, so it is destroyed after it.
    ThreadPool single(1);
    ScopedSlot const withPool(gpThreadPool, &single);
    EXPECT_EQ(single.push(answers_about_large_sets).get(), expected);
}

TEST(ParallelSets, HandWorkToThePoolFromTheirOwnThresholdsEvenForOneChunk)
{
    constexpr uint32_t kBytesPerChunk = 10'000'000;
    // 2,500,000 items of four bytes make one chunk.
    constexpr uint32_t kItemsPerChunk = kBytesPerChunk / sizeof(uint32_t);
    struct Case {
        char const* job;
        std::function<void(ArraySet&)> prepare;
        std::function<void(ArraySet&)> run;
        int calls;
    };
    auto const sequence = [](uint32_t n) { return [n](ArraySet& set) { set.InitSelf_BySeq_1N(n); }; };
    auto const nothing = [](ArraySet&) {};
    auto const search = [](ArraySet& set) { EXPECT_TRUE(set.FindItem_NotSorted(7)); };
    auto const resize = [](uint32_t capacity) { return [capacity](ArraySet& set) { set.Resize(capacity); }; };
    auto const bits = [](uint32_t maxValue, auto use) {
        return [maxValue, use](ArraySet&) {
            Bits const made(maxValue);
            use(made);
        };
    };
    auto const copy = [](Bits const& made) { EXPECT_EQ(Bits(made).get_MaxValue(), made.get_MaxValue()); };
    auto const count = [](Bits const& made) { EXPECT_EQ(made.CountBits_1(), 0u); };

    CountingPool counting;
    // The limits differ by job. A copy goes to the pool from exactly 10,000,000 bytes, a zero-fill
    // only above that, a sequence from 1,000,000 items, a search only above 1,000,000. Resizing
    // 2,500,000 items to three times as many gives 1 call for the copy and 2 for the fill. Bits
    // for 80,000,000 items need one extra word, so making and copying them takes 2 + 2.
    for (auto const& [job, prepare, run, calls] : {
             Case{"asked for the parallel search of 10 items", sequence(10),
                  [](ArraySet& set) { EXPECT_EQ(set.FindItem_NotSorted_MT_alg(7), set.begin() + 6); }, 1},
             {"search of 1,000,000 items", sequence(1'000'000), search, 0},
             {"search of 1,000,001 items", sequence(1'000'001), search, 2},
             {"fill of 999,999 items", nothing, sequence(999'999), 0},
             {"fill of 1,000,000 items", nothing, sequence(1'000'000), 1},
             {"fill of 2,000,001 items", nothing, sequence(2'000'001), 3},
             {"copy of 10,000,000 bytes and zero-fill of 20,000,000", sequence(kItemsPerChunk),
              resize(3 * kItemsPerChunk), 3},
             {"copy of 9,999,996 bytes", sequence(kItemsPerChunk - 1), resize(kItemsPerChunk - 1), 0},
             {"zero-fill of 10,000,000 bytes", nothing, resize(kItemsPerChunk), 0},
             {"zero-fill of 10,000,004 bytes", nothing, resize(kItemsPerChunk + 1), 2},
             {"copy of an array set of 10,000,000 bytes", sequence(kItemsPerChunk),
              [](ArraySet& set) { EXPECT_EQ(ArraySet(set).get_Count(), set.get_Count()); }, 1},
             {"bits of 10,000,000 bytes, made and copied", nothing, bits(79'999'968, copy), 1},
             {"bits of 10,000,004 bytes, made and copied", nothing, bits(80'000'000, copy), 2 + 2},
             {"count of 1,024,000 bytes", nothing, bits(8'191'968, count), 0},
             {"count of 1,024,004 bytes", nothing, bits(8'192'000, count), 2},
         }) {
        ArraySet set;
        prepare(set);
        // Discards the calls that preparing the set made, so that the next count covers the run
        // alone.
        counting.TakeCalls();
        run(set);
        EXPECT_EQ(counting.TakeCalls(), calls) << job;
    }
}

TEST(ParallelSets, AskedForTheParallelSearchWithoutAPoolSaySo)
{
    ArraySet set;
    set.InitSelf_BySeq_1N(10);
    ScopedSlot const noPool(gpThreadPool, nullptr);
    // The explicitly parallel search can't fall back and raises an internal error, while the
    // general search works without a pool.
    EXPECT_EQ(thrown_code<xInternalError>([&] { set.FindItem_NotSorted_MT_alg(7); }), ErrorCode::kInternal);
    EXPECT_EQ(set.FindItem_NotSorted(7), set.begin() + 6);
}

TEST(ParallelSets, WaitForNoPoolOnAWorkerOfTheirOwnPool)
{
    CountingPool counting;
    auto onWorker = counting.pool().push([] {
        ArraySet set;
        set.InitSelf_BySeq_1N(2'000'001);
        set.Resize(3 * 2'000'001);
        // The place is turned into an index before the set is destroyed at the end of the lambda.
        return set.FindItem_NotSorted_MT_alg(2'000'001) - set.begin();
    });
    EXPECT_EQ(onWorker.get(), 2'000'000);
    // The push of this job accounts for the one call, so the fill, copy and search inside added
    // none, though their sizes would split on another thread.
    EXPECT_EQ(counting.TakeCalls(), 1);
}

} // namespace
