#include "XEB/publ/Threads/ThreadPool.h"
#include "tests/XEB/Sets/Items.h"
#include "tests/XEB/support/Sibling.h"

#include <gtest/gtest.h>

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

    Bits ranged(kBits);
    ranged.SetBits(5, kBits - 5);
    Bits copy = ranged;
    copy.ClearBits(8'000'000, 8'400'000);
    answers.push_back(copy.CountBits_1());
    answers.push_back(Bits::Combine(ranged, SetOperation::Difference, copy).get_Count());
    Bits few(100);
    few.SetAll();
    copy.IntersectionInPlace(few);
    answers.push_back(copy.get_Count());

    ArraySet array;
    array.InitSelf_BySeq_1N(kItems);
    array.Append(7);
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
    ThreadPool single(1);
    ScopedSlot const withPool(gpThreadPool, &single);
    EXPECT_EQ(single.push(answers_about_large_sets).get(), expected);
}

} // namespace
