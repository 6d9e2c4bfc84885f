#include "XEB/publ/Sets/BitSet_01.h"

#include <gtest/gtest.h>

#include <future>

using namespace xeb;

namespace {

TEST(ConstantSet, AnswersIntoACellOfTheCallingThread)
{
    auto const all = make_smart<BitSet_01>(BitSet_01::kAllItems, 10);
    auto const none = make_smart<BitSet_01>(BitSet_01::kNoItems, 10);
    uint32_t const& kept = (*all)(3);
    uint32_t const answer = kept;
    ASSERT_NE(answer, 0U);

    // Other threads answering at the same time, one of them otherwise, leave each cell as its own thread set it.
    auto const answering = [](BitSet_01& set, uint32_t expected) {
        return std::async(std::launch::async, [&set, expected] {
            bool same = true;
            for (int round = 0; round < 10'000; ++round)
                same = same && set(3) == expected;
            return same;
        });
    };
    auto first = answering(*all, answer);
    auto second = answering(*none, 0);
    EXPECT_TRUE(first.get());
    EXPECT_TRUE(second.get());
    EXPECT_EQ(std::async(std::launch::async, [&] { return (*none)(3); }).get(), 0U);
    EXPECT_EQ(kept, answer);
}

} // namespace
