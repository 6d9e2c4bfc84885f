/*
 * Checks that a sort order keeps its items in sequence while its storage moves out of the object.
 */
#include "XEB/publ/Sets/SortOrder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace xeb;

namespace {

std::vector<int> indexes(SortOrder const& order)
{
    std::vector<int> all;
    for (SortItem const& item : order)
        all.push_back(item.fieldIndex);
    return all;
}

bool items_lie_inside(SortOrder const& order)
{
    // The subtraction is unsigned, so an address before the object becomes a huge offset and one
    // comparison covers both ends.
    auto const offset = reinterpret_cast<uintptr_t>(order.begin()) - reinterpret_cast<uintptr_t>(&order);
    return offset < sizeof order;
}

TEST(SortOrder, KeepsItsOrderAndMovesToTheHeapAfterTenItems)
{
    auto const order = makeNewSortOrder();
    std::vector<int> expected;
    for (uint16_t index = 1; index <= 40; ++index) {
        order->AddSortItem({.fieldIndex = index});
        expected.push_back(index);
        EXPECT_EQ(items_lie_inside(*order), index <= 10);
    }
    // Positions count from 1, so 0 and 41 must remove nothing.
    for (uint32_t const position : {0, 41, 1})
        order->RemoveSortItem(position);
    expected.erase(expected.begin());
    EXPECT_EQ(indexes(*order), expected);
    EXPECT_EQ(order->GetSortItem(1).fieldIndex, 2);
}

} // namespace
