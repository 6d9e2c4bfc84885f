#include "zelk/base/hash_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace zelk::internal {
namespace {

std::vector<int> keys_in_order(hash_table<int, int> const& table)
{
    std::vector<int> keys;
    for (auto const& entry : table)
        keys.push_back(entry.key);
    return keys;
}

TEST(HashTable, RoomMadeAheadKeepsTheOrderAndTheRemovals)
{
    // Room asked for before, between and after additions, with rows removed in between.
    for (size_t room : {0, 3, 40, 1000}) {
        hash_table<int, int> table;
        table.reserve(room);
        for (int key = 0; key < 20; ++key)
            EXPECT_TRUE(table.insert(key, 10 * key));
        for (int key = 0; key < 20; key += 3)
            EXPECT_TRUE(table.extract(key));
        table.reserve(room + 30);
        for (int key = 20; key < 50; ++key)
            EXPECT_TRUE(table.insert(key, 10 * key));

        std::vector<int> expected;
        for (int key = 0; key < 50; ++key) {
            bool const removed = key < 20 && key % 3 == 0;
            if (!removed)
                expected.push_back(key);
            int const* value = table.find(key);
            EXPECT_EQ(value != nullptr, !removed) << room << " " << key;
            if (value) {
                EXPECT_EQ(*value, 10 * key);
            }
        }
        EXPECT_EQ(keys_in_order(table), expected) << room;
        EXPECT_EQ(table.size(), expected.size());
    }
}

} // namespace
} // namespace zelk::internal
