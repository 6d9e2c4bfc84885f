/*
 * Checks that the hash table iterates in insertion order through removals, replacements, growth
 * and copying. The tests fill a table, remove some rows so that gaps lie among the live ones, add
 * more, and then compare the iterated keys with a list built by hand. Order and lookup are checked
 * side by side, because a rebuild could keep one and damage the other.
 */
#include "zelk/base/hash_table.h"

#include <gtest/gtest.h>

#include <string>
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

// Each run ends with 43 rows: 20 added, 7 removed (0, 3, up to 18), then 30 added.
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
        // Asking for room while removed rows are still among the live ones makes the table deal
        // with the gaps. With room 0 this asks for 30, fewer than the 43 rows it ends with.
        table.reserve(room + 30);
        for (int key = 20; key < 50; ++key)
            EXPECT_TRUE(table.insert(key, 10 * key));

        std::vector<int> expected;
        for (int key = 0; key < 50; ++key) {
            // Keys such as 21 are multiples of 3 too, but they were added after the removals and
            // must stay.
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
        // Keys 0, 4 and 8 have hashes 0, 1 and 2, so one row goes from the walk of each hash.
        for (int key = 0; key < 12; key += 4)
            EXPECT_TRUE(
                table.extract_hashed(static_cast<uint64_t>(key % 3), [key](int stored) { return stored == key; }));
        for (int key = 0; key < 20; ++key)
            put(key, 100 + key);

        // The nine keys that survived keep their places. Keys 0, 4 and 8 had been removed, so
        // putting them again adds them at the end, before 12 to 19.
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

TEST(HashTable, RoomMadeAheadIsOneBlockThatAddingUpToItKeeps)
{
    for (size_t room : {1, 2, 3, 12, 100}) {
        hash_table<int, int> table;
        table.reserve(room);
        auto const block = table.storage();
        ASSERT_NE(block.at, nullptr) << room;
        for (int key = 0; key < static_cast<int>(room); ++key)
            table.insert(key, key);
        EXPECT_EQ(table.storage().at, block.at) << room;
        EXPECT_EQ(table.storage().bytes, block.bytes) << room;
        // The block was filled exactly to the room asked for, so one more row has to move the
        // table to another block.
        table.insert(-1, -1);
        EXPECT_NE(table.storage().at, block.at) << room;
        EXPECT_EQ(table.size(), room + 1);
        EXPECT_EQ(*table.find(-1), -1);
    }
}

TEST(HashTable, ACopyKeepsTheOrderWithoutTheRemovedAndGrowsApart)
{
    hash_table<int, std::string> table;
    for (int key = 0; key < 30; ++key)
        table.insert(key, std::to_string(key));
    for (int key = 0; key < 30; key += 2)
        table.extract(key);
    // The copy is taken while the 15 even keys are removed but may still leave gaps, and both
    // tables then grow with different keys.
    hash_table<int, std::string> copy = table;
    for (int key = 30; key < 60; ++key)
        copy.insert(key, std::to_string(key));
    table.insert(100, "100");

    std::vector<int> original;
    std::vector<int> copied;
    for (int key = 1; key < 30; key += 2) {
        original.push_back(key);
        copied.push_back(key);
        ASSERT_NE(copy.find(key), nullptr) << key;
        EXPECT_EQ(*copy.find(key), std::to_string(key));
        // The key before an odd one is even, so it must be absent from the copy as well.
        EXPECT_EQ(copy.find(key - 1), nullptr) << key;
    }
    original.push_back(100);
    for (int key = 30; key < 60; ++key)
        copied.push_back(key);
    auto const keys = [](auto const& of) {
        std::vector<int> keys;
        for (auto const& entry : of)
            keys.push_back(entry.key);
        return keys;
    };
    EXPECT_EQ(keys(table), original);
    EXPECT_EQ(keys(copy), copied);
    // Key 30 went into the copy and 100 into the original, so a shared block would show here.
    EXPECT_EQ(table.find(30), nullptr);
    EXPECT_EQ(copy.find(100), nullptr);
}

} // namespace
} // namespace zelk::internal
