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

TEST(HashTable, PutReplacesTheValueOfAMatchingKeyInItsPlaceAndAddsAnyOtherAtTheEnd)
{
    // Every key files under one of three hashes, so that a walk passes keys of the same hash that do not match; some
    // rows are removed first, and the table grows as it goes where no room was made ahead.
    for (size_t room : {0, 64}) {
        hash_table<int, int> table;
        table.reserve(room);
        auto const put = [&table](int key, int value) {
            table.put_hashed(static_cast<uint64_t>(key % 3), int(key), int(value),
                             [key](int stored) { return stored == key; });
        };
        for (int key = 0; key < 12; ++key)
            put(key, key);
        for (int key = 0; key < 12; key += 4)
            EXPECT_TRUE(
                table.extract_hashed(static_cast<uint64_t>(key % 3), [key](int stored) { return stored == key; }));
        for (int key = 0; key < 20; ++key)
            put(key, 100 + key);

        std::vector<int> expected = {1, 2, 3, 5, 6, 7, 9, 10, 11, 0, 4, 8, 12, 13, 14, 15, 16, 17, 18, 19};
        EXPECT_EQ(keys_in_order(table), expected) << room;
        EXPECT_EQ(table.size(), expected.size());
        for (int key = 0; key < 20; ++key) {
            auto const* found =
                table.find_hashed(static_cast<uint64_t>(key % 3), [key](int stored) { return stored == key; });
            ASSERT_NE(found, nullptr) << room << " " << key;
            EXPECT_EQ(found->value, 100 + key) << room << " " << key;
        }
    }
}

} // namespace
} // namespace zelk::internal
