/*
 * Checks ArraySet, a growing array of numbers that also tracks whether it is sorted, and
 * ArraySetIterator, which walks it in rows of a chosen width. Positions mostly count from 1, and 0
 * stands for nothing found. The tests cover storage and its shared byte total, the sorted flag
 * after changes, lookups with windows beyond the ends, and row walks with whole and partial rows.
 */
#include "XEB/publ/Sets/ArraySet.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/ArraySetIterator.h"
#include "tests/XEB/Sets/Items.h"

#include <gtest/gtest.h>

#include <functional>

using namespace test;
using namespace xeb;

namespace {

TEST(ArraySet, GrowsByDoublingAndAccountsForItsStorage)
{
    // The total is shared by all ArraySets, so the test compares against its starting value
    // instead of zero.
    uint32_t const before = ArraySet::get_TotalSize();
    {
        ArraySet set;
        set.Append(1);
        EXPECT_EQ(set.get_MaxCount(), 100u);
        // Adds 2 to 100, which fills the first 100 places exactly; the next item is the one that
        // doubles the storage.
        set.SetItemsInRange(2, 100);
        set.Append(101);
        EXPECT_EQ(set.get_MaxCount(), 200u);

        ArraySet copy = set;
        copy.Tune(150);
        EXPECT_EQ(copy.get_MaxCount(), 150u);
        // Four bytes per place of capacity, used or not: 200 in set and 150 in copy.
        EXPECT_EQ(ArraySet::get_TotalSize(), before + 4 * 350);
        // The moved-to set gives up its own 200 places and takes over the 150.
        set = std::move(copy);
        EXPECT_EQ(ArraySet::get_TotalSize(), before + 4 * 150);

        // Cutting the capacity to 2 drops the other items. Growing to 3 adds a zeroed place, which
        // CommitAfterAppend then counts as an item.
        set.Resize(2);
        set.Resize(3);
        set.CommitAfterAppend(1);
        EXPECT_EQ(Items(set.begin(), set.end()), (Items{1, 2, 0}));
        EXPECT_THROW(set.SetItemsCount(4), xSetError);
        // The range 0 to UINT32_MAX has 2^32 items, a count that would wrap to 0 in 32 bits.
        EXPECT_THROW(set.SetItemsInRange(0, UINT32_MAX), xInternalError);
    }
    EXPECT_EQ(ArraySet::get_TotalSize(), before);
}

TEST(ArraySet, ChangesKeepTheSortedFlagTruthful)
{
    static constexpr uint32_t kUp[] = {6, 7, 8};
    // AppendSorted_321 reads backwards from its second pointer and stops before its first, so
    // kDown to kDown + 3 gives 6, 7, 8 and leaves out the 9.
    static constexpr uint32_t kDown[] = {9, 8, 7, 6};
    struct Case {
        Items start;
        std::function<void(ArraySet&)> change;
        Items result;
        bool sorted;
    };
    // True promises ascending order, with equal neighbours allowed; false promises nothing, as {1,
    // 3} after a removal shows. Emptying the set makes the flag true again. Resize(2) removes
    // spare room, so appending a set to itself must grow the very storage it reads from.
    // InsertItem(1, 9) leaves one item in front, while RemoveAt(2, ...) starts at the second item.
    // Positions and counts beyond the end are clipped, and RemoveAt(0) does nothing.
    Case const cases[] = {
        {{5, 7}, [](auto& set) { set.Append(7); }, {5, 7, 7}, true},
        {{5, 7}, [](auto& set) { set.Append(3); }, {5, 7, 3}, false},
        {{5}, [](auto& set) { set.AppendSorted_123(kUp, kUp + 3); }, {5, 6, 7, 8}, true},
        {{7}, [](auto& set) { set.AppendSorted_123(kUp, kUp + 3); }, {7, 6, 7, 8}, false},
        {{5}, [](auto& set) { set.AppendSorted_321(kDown, kDown + 3); }, {5, 6, 7, 8}, true},
        {{7}, [](auto& set) { set.AppendSorted_321(kDown, kDown + 3); }, {7, 6, 7, 8}, false},
        {{2, 1}, [](auto& set) { set.AppendSortedRange(kUp, kUp + 1); }, {2, 1, 6}, false},
        {{2, 1}, [](auto& set) { set.Clear(), set.AppendSortedRange(kUp, kUp + 1); }, {6}, true},
        {{5}, [](auto& set) { set.AppendBitSetPositions(*bit_set(40, {5, 40})); }, {5, 5, 40}, true},
        {{6}, [](auto& set) { set.AppendBitSetPositions(*bit_set(40, {5, 40})); }, {6, 5, 40}, false},
        {{6}, [](auto& set) { set.SetItemsInRange(4, 5); }, {6, 4, 5}, false},
        {{1}, [](auto& set) { set.AppendItemsReverse(kUp, 3); }, {1, 8, 7, 6}, false},
        {{1, 2}, [](auto& set) { set.Resize(2), set.AppendItems(set.begin(), 2); }, {1, 2, 1, 2}, false},
        {{1, 2}, [](auto& set) { set.Resize(2), Append(&set, &set); }, {1, 2, 1, 2}, false},
        {{1}, [](auto& set) { AppendItems(&set, kUp + 2, 3, false); }, {1, 8, 7, 6}, false},
        {{1, 2}, [](auto& set) { set.Resize(2), set.InsertItem(1, 9); }, {1, 9, 2}, false},
        {{}, [](auto& set) { set.InsertItem(5, 9); }, {9}, false},
        {{3, 1, 3}, [](auto& set) { set.Remove(3), set.Remove(4); }, {1, 3}, false},
        {{1, 2, 3}, [](auto& set) { set.RemoveAt(2, UINT32_MAX), set.RemoveAt(0), set.RemoveAt(2); }, {1}, true},
        {{2, 1}, [](auto& set) { set.RemoveAt(1, 2); }, {}, true},
        {{2, 1}, [](auto& set) { set.InitSelfWithBitSet(*bit_set(3, {1, 2, 3}), 2); }, {1, 2}, true},
        {{2, 1}, [](auto& set) { set.InitSelfWithBitSet(*bit_set(90, {4, 70, 90}), 2); }, {4, 70}, true},
    };
    // Taken by reference, since the trace derives the case's index from its address.
    for (Case const& each : cases) {
        SCOPED_TRACE(&each - cases);
        auto const set = array_set(each.start);
        each.change(*set);
        EXPECT_EQ(items_of(set), each.result);
        EXPECT_EQ(set->get_IsSorted(), each.sorted);
        for (uint32_t const item : each.result)
            EXPECT_TRUE(set->Include(item));
    }
}

TEST(ArraySet, QueriesClipTheirWindowsSortedOrNot)
{
    // Both arrays have the same middle and only swap their ends, so the sorted and the unsorted
    // one must give the same answers.
    for (Items const& items : {Items{1, 2, 2, 3, 9}, {9, 2, 2, 3, 1}}) {
        auto const set = array_set(items);
        EXPECT_EQ(set->CountInRange(2, 3), 3u);
        EXPECT_EQ(set->CountInRange(3, 2), 0u);
        EXPECT_EQ(set->FindIndex(3), 4u);
        // The result counts from the window's start: 3 is the fourth item, hence the first of a
        // window that begins at 4.
        EXPECT_EQ(set->FindIndex(3, 4, 99), 1u);
        EXPECT_EQ(set->FindIndex(3, 0, 3), 0u);
        EXPECT_EQ(set->FindIndex(3, 6, 0), 0u);
        EXPECT_EQ(items_of(set->Subset(3, UINT32_MAX)), Items(items.begin() + 2, items.end()));
        // There is no position 0, so a subset starting there is empty, just like one that starts
        // past the end.
        EXPECT_TRUE(set->Subset(0, 2)->get_IsEmpty());
        EXPECT_TRUE(set->Subset(7, 9)->get_IsEmpty());
        EXPECT_EQ((*set)(4), 3u);
        EXPECT_EQ((*set)(6), 0u);
    }
}

TEST(ArraySet, IsWalkedAndFilteredInRows)
{
    auto const table = array_set({11, 12, 21, 22, 31, 32});
    auto const cursor = make_smart<ArraySetIterator>(table);
    cursor->put_ColumnCount(2);
    EXPECT_EQ(cursor->LastItem(), 31u);
    // A step past the end returns 0 but keeps the current row, which is why PrevItem then gives 21
    // and not 31.
    EXPECT_EQ(cursor->NextItem(), 0u);
    EXPECT_EQ(cursor->PrevItem(), 21u);
    Items row(2);
    cursor->ReadRow(row.data());
    EXPECT_EQ(row, (Items{21, 22}));
    EXPECT_TRUE(cursor->GoTo(3));
    EXPECT_FALSE(cursor->GoTo(4));
    EXPECT_FALSE(cursor->GoTo(0));
    // Unlike a failed step, a failed GoTo leaves the cursor on no row.
    EXPECT_EQ(**cursor, 0u);

    EXPECT_EQ(cursor->FirstItem(), 11u);
    EXPECT_FALSE(cursor->Prev());
    EXPECT_EQ(**cursor, 11u);

    // The second set lists the rows that are copied, in its own order: row 3 before row 1. A
    // fourth argument limits how many of them are used.
    EXPECT_EQ(items_of(CopyItemsExcept(table, array_set({3, 1}), 2)), (Items{31, 32, 11, 12}));
    EXPECT_EQ(items_of(CopyItemsExcept(table, array_set({3, 1}), 2, 1)), (Items{31, 32}));
    EXPECT_THROW(CopyItemsExcept(table, array_set({4}), 2), xSetError);
    EXPECT_EQ(items_of(RemoveItemsExcept(table, bit_set(3, {2}), 2)), (Items{21, 22}));
    // When every row stays, the table itself comes back instead of a new set.
    EXPECT_EQ(RemoveItemsExcept(table, bit_set(6, {1, 2, 3, 4, 5, 6}), 1), table);
    // With no rows selected the table itself is emptied and returned, so this check has to come
    // last.
    EXPECT_EQ(RemoveItemsExcept(table, array_set({}), 2), table);
    EXPECT_TRUE(table->get_IsEmpty());
}

TEST(ArraySet, IsWalkedInRowsFromEitherEndWhenTheCountIsNoMultipleOfTheRow)
{
    // A value that isn't in the sets, so cells that ReadRow didn't write can be recognised.
    static constexpr uint32_t kUntouched = 99;
    auto const row_at = [](ArraySetIterator const& cursor) {
        Items row(3, kUntouched);
        cursor.ReadRow(row.data());
        return row;
    };

    auto const cursor = make_smart<ArraySetIterator>(array_set({1, 2, 3, 4, 5, 6, 7}));
    cursor->put_ColumnCount(3);
    // From the end, the last row is a full one: 5, 6, 7. The row before starts at 2, and the
    // single item left over in front is not reached.
    EXPECT_EQ(cursor->LastItem(), 5u);
    EXPECT_EQ(row_at(*cursor), (Items{5, 6, 7}));
    EXPECT_EQ(cursor->PrevItem(), 2u);
    EXPECT_EQ(cursor->PrevItem(), 0u);
    EXPECT_EQ(**cursor, 2u);

    EXPECT_EQ(cursor->FirstItem(), 1u);
    EXPECT_EQ(cursor->NextItem(), 4u);
    // From the front, the rows start at 1, 4 and 7, and the last holds a single item.
    EXPECT_EQ(cursor->NextItem(), 7u);
    EXPECT_EQ(row_at(*cursor), (Items{7, kUntouched, kUntouched}));
    EXPECT_EQ(cursor->NextItem(), 0u);
    EXPECT_EQ(**cursor, 7u);
    EXPECT_EQ(cursor->PrevItem(), 4u);

    EXPECT_TRUE(cursor->GoTo(2));
    EXPECT_EQ(**cursor, 4u);
    // GoTo counts whole rows only, 7 / 3 = 2, so it refuses the partial row that NextItem reaches.
    // ReadRow then writes nothing.
    EXPECT_FALSE(cursor->GoTo(3));
    EXPECT_EQ(row_at(*cursor), (Items(3, kUntouched)));

    // Fewer items than a row: the row from either end holds them all.
    auto const few = make_smart<ArraySetIterator>(array_set({1, 2}));
    few->put_ColumnCount(3);
    EXPECT_EQ(few->LastItem(), 1u);
    EXPECT_EQ(row_at(*few), (Items{1, 2, kUntouched}));
    EXPECT_FALSE(few->Next());
    EXPECT_FALSE(few->Prev());
    EXPECT_FALSE(make_smart<ArraySetIterator>(array_set({}))->Last());
}

} // namespace
