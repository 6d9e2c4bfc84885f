#pragma once

#include "XEB/publ/Sets/Bits.h"
#include "XEB/publ/Sets/Set.h"

#include <atomic>
#include <memory>
#include <span>

namespace xeb {

class BitSet;
class BitSet_01;

/// The sparse set: record numbers in the order in which they were added, duplicates included.
/// It remembers whether that order is ascending, and then searches by bisection. Very large
/// searches, fills and copies use the foundation thread pool when there is one.
class WSHARED_API ArraySet : public Set {
public:
    /// As a limit on a number of items: all of them.
    static constexpr uint32_t kAllItems = UINT32_MAX;

    /// An empty set with room for `capacity` items.
    explicit ArraySet(uint32_t capacity = 0);
    /// The smallest items of a bit set, at most `maxCount`.
    explicit ArraySet(BitSet const& source, uint32_t maxCount = kAllItems);
    /// From a bit set or a constant set as above, or a whole copy of an array set; empty from null.
    explicit ArraySet(smart_ptr<I_Set const> source, uint32_t maxCount = kAllItems);
    ArraySet(ArraySet const& other);
    ArraySet(ArraySet&& other) noexcept;
    ~ArraySet() override;

    ArraySet& operator=(ArraySet const& other);
    ArraySet& operator=(ArraySet&& other) noexcept;

    // I_Set
    smart_ptr<I_Set> Clone(bool withItems = true) const override;
    uint32_t get_Count() const final { return m_count; }
    bool get_IsEmpty() const final { return m_count == 0; }
    SET_KIND get_Kind() const final { return SET_KIND::kArraySet; }
    bool get_IsSorted() const final { return m_sorted; }
    bool IsEqual(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_SetIterator> MakeNewIterator() const override;
    /// Inline, since building a set item by item is a hot path.
    void Append(uint32_t item) final
    {
        if (m_count == m_capacity)
            GrowForOneItem();
        NoteAscendingRun(item);
        m_items[m_count++] = item;
    }
    bool Include(uint32_t item) const override { return Find(item) != nullptr; }
    /// Removes one occurrence.
    void Remove(uint32_t item) override;
    uint32_t& operator()(uint32_t position) override;
    void AppendSorted_123(uint32_t const* begin, uint32_t const* end) override;
    void AppendSorted_321(uint32_t const* first, uint32_t const* last) override;
    void AppendSortedRange(uint32_t const* begin, uint32_t const* end) override;
    /// Also frees the storage.
    void Clear() override { Resize(0); }
    void SetItemsInRange(uint32_t from, uint32_t to) override;
    void Sort() override { SortInPlace(); }
    /// Positions past the end are left out; `from` 0 gives an empty set.
    smart_ptr<I_Set> Subset(uint32_t from, uint32_t to) const override;
    uint32_t CountInRange(uint32_t from, uint32_t to) const override;

    // I_Serializable
    /// Reads what follows the kind tag. Sizes that contradict each other throw xSetError; any
    /// failure leaves the set empty.
    void From(I_PacketRcv* packet, bool) override;
    /// Writes the kind tag and the capacity in bytes; with storage, the length in bytes; with
    /// items, the items and the sorted flag.
    void To(I_PacketSnd* packet, bool) const override;

    /// The capacity, in items and in bytes.
    uint32_t get_MaxCount() const { return m_capacity; }
    size_t get_Size() const { return m_capacity * sizeof(uint32_t); }
    /// The bytes of storage that all live array sets hold.
    static uint32_t get_TotalSize() { return sTotalSize.load(std::memory_order_relaxed); }

    uint32_t* begin() { return m_items.get(); }
    uint32_t* end() { return begin() + m_count; }
    uint32_t const* begin() const { return m_items.get(); }
    uint32_t const* end() const { return begin() + m_count; }
    /// The first and the last item; 0 for an empty set.
    uint32_t front() const { return m_count == 0 ? 0 : m_items[0]; }
    uint32_t back() const { return m_count == 0 ? 0 : m_items[m_count - 1]; }

    /// Sorts the items unless they are sorted, and returns them. Order is no part of the value
    /// of a set, so algebra does this even to a constant operand.
    std::span<uint32_t const> SortInPlace() const;
    /// A bit vector of the items that lie in 1..maxValue.
    Bits ToBits(uint32_t maxValue) const;

    /// True for the same items, each as often, in any order.
    bool IsEqual(ArraySet const& other) const;
    /// True when the distinct numbers are exactly the other set's items.
    bool IsEqual(BitSet const& other) const;
    bool IsEqual(BitSet_01 const& other) const;

    /// The position of `item` in the window of the positions from..to, counted from 1 at the
    /// start of the window, or 0. A bound of 0 leaves its side open.
    uint32_t FindIndex(uint32_t item, uint32_t from = 0, uint32_t to = 0) const;
    /// The place of `item`, or null, whatever the order; searched on the pool above `GetMinCountToUseMT`
    /// items. The parallel search finds any occurrence.
    uint32_t const* FindItem_NotSorted(uint32_t item) const;
    uint32_t const* FindItem_NotSorted_ST_alg(uint32_t item) const;
    /// Searches on the pool, in pieces of 1,000,000 items, however few there are; throws `xInternalError`
    /// without a pool.
    uint32_t const* FindItem_NotSorted_MT_alg(uint32_t item) const;
    /// The items of a piece of parallel work: a search is split above it, a fill from it. 0xFFFFFFFF
    /// without a pool.
    static uint32_t GetMinCountToUseMT();

    /// Append a run in its own or in reverse order; the set then counts as unsorted.
    void AppendItems(uint32_t const* items, uint32_t count);
    void AppendItemsReverse(uint32_t const* items, uint32_t count);
    /// Appends the items of a bit set in ascending order.
    void AppendBitSetPositions(BitSet const& source);
    /// Inserts before the 0-based `index`, or at the end when that lies past it.
    void InsertItem(uint32_t index, uint32_t item);
    /// Removes `count` items from the 1-based `position` on, as far as they exist.
    void RemoveAt(uint32_t position, uint32_t count = 1);

    /// Gives the storage exactly this capacity: items past it are dropped, free places are 0.
    void Resize(uint32_t capacity);
    /// Doubles the capacity of a full set, but to no more than `limit`.
    void Tune(uint32_t limit);
    /// For callers that write into the storage themselves; the set then counts as unsorted.
    /// Throw xSetError when the items would not fit the capacity.
    void SetItemsCount(uint32_t count);
    void CommitAfterAppend(uint32_t count);

    /// Replace the content: by room for `capacity` items, by the numbers 1..n, by another set's items.
    void InitSelf(uint32_t capacity);
    void InitSelf_BySeq_1N(uint32_t n);
    void InitSelfWithBitSet(BitSet const& source, uint32_t maxCount);
    void InitSelfWithArraySet(ArraySet const& source);

    /// Algebra on two arrays: both are sorted in place and merged. An empty result is null.
    /// A null argument gives a copy of this set, or null for the intersection.
    smart_ptr<ArraySet> UnionWithArraySet(ArraySet const* other) const { return Merge(SetOperation::Union, other); }
    smart_ptr<ArraySet> IntersectionWithArraySet(ArraySet const* other) const
    {
        return Merge(SetOperation::Intersection, other);
    }
    smart_ptr<ArraySet> DifferenceWithArraySet(ArraySet const* other) const
    {
        return Merge(SetOperation::Difference, other);
    }
    smart_ptr<ArraySet> SymmetricDifferenceWithArraySet(ArraySet const* other) const
    {
        return Merge(SetOperation::SymmetricDifference, other);
    }
    /// The same with the operation as a value; null for an unknown one.
    static smart_ptr<ArraySet> MakeOperation(smart_ptr<ArraySet const> left, SetOperation operation,
                                             smart_ptr<ArraySet const> right);

protected:
    void put_IsSorted(bool sorted) { m_sorted = sorted; }
    smart_ptr<I_Set> Combine(SetOperation operation, I_Set const& other) const override;
    void CombineInPlace(SetOperation operation, I_Set const& other) override;

private:
    using Storage = std::unique_ptr<uint32_t[]>;

    /// Moves the items that fit to a new storage and returns the old one.
    Storage Reallocate(uint32_t capacity);
    /// Appends `count` items, which `write` stores at the place it is given. It may read this
    /// set's own items: they stay valid while it runs.
    template <class Writer>
    void AppendRun(uint64_t count, Writer write);
    /// Notes that an ascending run which starts with `first` is about to be appended.
    void NoteAscendingRun(uint32_t first)
    {
        if (first < back())
            m_sorted = false;
    }
    void GrowForOneItem();
    uint32_t const* Find(uint32_t item) const;
    smart_ptr<ArraySet> Merge(SetOperation operation, ArraySet const* other) const;
    smart_ptr<ArraySet> CombineWithBitSet(SetOperation operation, BitSet const& other) const;

    static std::atomic<uint32_t> sTotalSize;

    Storage m_items;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
    mutable bool m_sorted = true;
};

/// Appends every item of `source` to `target`, in order.
WSHARED_API void Append(smart_ptr<ArraySet> target, smart_ptr<ArraySet const> source);

/// Takes `rows` as a table of rows of `columns` items and copies the rows whose numbers are in
/// `keep`, in its order, at most `count` of them. Throws xSetError for a row that `rows` lacks.
WSHARED_API smart_ptr<ArraySet> CopyItemsExcept(smart_ptr<ArraySet const> rows, smart_ptr<I_Set const> keep,
                                                uint32_t columns, uint32_t count = ArraySet::kAllItems);

/// As CopyItemsExcept, but answers with `rows` itself, emptied, when `keep` is empty, and with
/// `rows` unchanged when `keep` has as many items as it.
WSHARED_API smart_ptr<ArraySet> RemoveItemsExcept(smart_ptr<ArraySet> rows, smart_ptr<I_Set const> keep,
                                                  uint32_t columns);

} // namespace xeb
