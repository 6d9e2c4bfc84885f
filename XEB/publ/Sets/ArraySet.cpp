/*
 * Keeps 32-bit items in one growing block, together with a flag that says whether they ascend.
 * Lookups, counts and comparisons take a shorter way when the flag is set and scan or sort
 * otherwise, so changes must keep it truthful. Bulk appends go through `AppendRun`, which makes
 * room, lets a writer fill it and then raises the count; set operations with another array sort
 * both sides and merge them. `sTotalSize` follows the capacity of the sets in bytes. Packets carry
 * capacity, items and flag, and the reader checks them before use.
 */
#include "XEB/publ/Sets/ArraySet.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Sets/AnswerCell.h"
#include "XEB/publ/Sets/ArraySetIterator.h"
#include "XEB/publ/Sets/BitSetAlgebra.h"
#include "XEB/publ/Sets/simd.h"
#include "XEB/publ/Threads/Parallel.h"
#include "XEB/publ/Threads/ThreadPool.h"

#include <algorithm>
#include <utility>

namespace xeb {
namespace {

constexpr uint32_t kItemSize = sizeof(uint32_t);
constexpr uint32_t kMaxCapacity = UINT32_MAX;
constexpr uint32_t kFirstCapacity = 100;
constexpr uint32_t kFirstTunedCapacity = 10;

/// The items that one task of a parallel search or fill handles.
constexpr uint32_t kItemsPerTask = 1'000'000;

uint32_t CheckedCapacity(uint64_t items)
{
    if (items > kMaxCapacity)
        throw xInternalError(ErrorCode::kInternal, "ArraySet", "storage overflow");
    return static_cast<uint32_t>(items);
}

uint32_t Doubled(uint32_t capacity)
{
    // Saturates instead of wrapping: 2147483647 gives 4294967294, and 2147483648 gives 4294967295.
    return capacity > kMaxCapacity / 2 ? kMaxCapacity : 2 * capacity;
}

void CopyItems(uint32_t* target, uint32_t const* source, uint64_t count)
{
    CopyBytes(target, source, count * kItemSize);
}

uint32_t const* FindInSorted(uint32_t const* begin, uint32_t const* end, uint32_t item)
{
    uint32_t const* const place = std::lower_bound(begin, end, item);
    return place != end && *place == item ? place : nullptr;
}

uint64_t MostMergedItems(uint64_t left, SetOperation operation, uint64_t right)
{
    // An upper bound for the storage, needed before merging: 3 items with 5 take at most 3 for an
    // intersection or a difference, and 8 for a union or a symmetric difference.
    if (operation == SetOperation::Intersection)
        return std::min(left, right);
    return operation == SetOperation::Difference ? left : left + right;
}

/// Merges two ascending runs into `target`; returns the end of the result.
uint32_t* MergeRuns(std::span<uint32_t const> a, SetOperation operation, std::span<uint32_t const> b, uint32_t* target)
{
    // Both runs must ascend. Repeated items are matched one for one, so {4, 4} without {4} leaves
    // one 4.
    switch (operation) {
    case SetOperation::Intersection: return std::ranges::set_intersection(a, b, target).out;
    case SetOperation::Union: return std::ranges::set_union(a, b, target).out;
    case SetOperation::Difference: return std::ranges::set_difference(a, b, target).out;
    case SetOperation::SymmetricDifference: return std::ranges::set_symmetric_difference(a, b, target).out;
    }
    return target;
}

} // namespace

// Bytes of capacity over all the sets. The arithmetic is modulo 2^32, and relaxed order is enough
// because no other data is published through it.
constinit std::atomic<uint32_t> ArraySet::sTotalSize = 0;

// Storage

ArraySet::ArraySet(uint32_t capacity)
{
    InitSelf(capacity);
}

ArraySet::ArraySet(BitSet const& source, uint32_t maxCount)
{
    InitSelfWithBitSet(source, maxCount);
}

ArraySet::ArraySet(smart_ptr<I_Set const> source, uint32_t maxCount)
{
    // The kind decides which cast is valid. A null source or one of another kind leaves the set
    // empty, and a `BitSet_01` is filled from its count alone, so 5 items with a `maxCount` of 3
    // give 1, 2, 3.
    SET_KIND const kind = source ? source->get_Kind() : SET_KIND::kUnknownSet;
    if (kind == SET_KIND::kBitSet)
        InitSelfWithBitSet(static_cast<BitSet const&>(*source), maxCount);
    else if (kind == SET_KIND::kArraySet)
        InitSelfWithArraySet(static_cast<ArraySet const&>(*source));
    else if (kind == SET_KIND::kBitSet_01)
        InitSelf_BySeq_1N(std::min(source->get_Count(), maxCount));
}

ArraySet::ArraySet(ArraySet const& other) : Set()
{
    InitSelfWithArraySet(other);
}

ArraySet::ArraySet(ArraySet&& other) noexcept
{
    *this = std::move(other);
}

ArraySet::~ArraySet()
{
    sTotalSize.fetch_sub(m_capacity * kItemSize, std::memory_order_relaxed);
}

ArraySet& ArraySet::operator=(ArraySet const& other)
{
    InitSelfWithArraySet(other);
    return *this;
}

ArraySet& ArraySet::operator=(ArraySet&& other) noexcept
{
    if (this != &other) {
        // This set's block leaves the total here; the bytes of `other` stay counted, because its
        // capacity moves over with its block.
        sTotalSize.fetch_sub(m_capacity * kItemSize, std::memory_order_relaxed);
        m_items = std::move(other.m_items);
        m_count = std::exchange(other.m_count, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_sorted = std::exchange(other.m_sorted, true);
    }
    return *this;
}

smart_ptr<I_Set> ArraySet::Clone(bool withItems) const
{
    return withItems ? make_smart<ArraySet>(*this) : make_smart<ArraySet>(m_capacity);
}

ArraySet::Storage ArraySet::Reallocate(uint32_t capacity)
{
    // The one step that can throw, and so it comes before any member changes. The new block is not
    // cleared.
    Storage storage = capacity == 0 ? nullptr : std::make_unique_for_overwrite<uint32_t[]>(capacity);
    uint32_t const kept = std::min(m_count, capacity);
    CopyItems(storage.get(), begin(), kept);
    // When the block shrinks the difference wraps, and the addition still comes out right: from 10
    // items to 4 it adds 2^32 - 24.
    sTotalSize.fetch_add((capacity - m_capacity) * kItemSize, std::memory_order_relaxed);
    m_count = kept;
    m_capacity = capacity;
    // Returns the old block instead of freeing it, so that a caller can still read from it;
    // `AppendRun` needs this.
    return std::exchange(m_items, std::move(storage));
}

void ArraySet::Resize(uint32_t capacity)
{
    Reallocate(capacity);
    FillBytes(end(), 0, size_t{m_capacity - m_count} * kItemSize);
}

void ArraySet::Tune(uint32_t limit)
{
    // Acts only on a full set: capacity 0 becomes 10, then 20, 40 and so on, cut to `limit`.
    if (m_count == m_capacity)
        Resize(std::min(m_capacity == 0 ? kFirstTunedCapacity : Doubled(m_capacity), limit));
}

void ArraySet::SetItemsCount(uint32_t count)
{
    if (count > m_capacity)
        throw xSetError();
    m_count = count;
    m_sorted = false;
}

void ArraySet::CommitAfterAppend(uint32_t count)
{
    SetItemsCount(CheckedCapacity(uint64_t{m_count} + count));
}

void ArraySet::InitSelf(uint32_t capacity)
{
    m_count = 0;
    m_sorted = true;
    Reallocate(capacity);
}

void ArraySet::InitSelf_BySeq_1N(uint32_t n)
{
    if (n > m_capacity)
        InitSelf(n);
    auto const fill = [this](uint64_t from, uint64_t to) {
        // The item at index `from` is `from + 1`, so the pieces are independent; the one that
        // starts at index 1000000 begins with 1000001.
        simd::SeqFill(begin() + from, static_cast<uint32_t>(from + 1), static_cast<uint32_t>(to - from));
    };
    if (n >= GetMinCountToUseMT())
        RunInChunks(n, kItemsPerTask, fill);
    else
        fill(0, n);
    m_count = n;
    m_sorted = true;
}

void ArraySet::InitSelfWithBitSet(BitSet const& source, uint32_t maxCount)
{
    InitSelf(source.get_Count());
    uint32_t const limit = std::min(m_capacity, maxCount);
    if (source.get_Bits_0_Count() == 0)
        InitSelf_BySeq_1N(limit);
    else
        m_count = source.get_Bits().CopyItems(begin(), limit);
}

void ArraySet::InitSelfWithArraySet(ArraySet const& source)
{
    // Needed because `InitSelf` would drop the items before they are copied.
    if (this == &source)
        return;
    InitSelf(source.m_count);
    CopyItems(begin(), source.begin(), source.m_count);
    m_count = source.m_count;
    m_sorted = source.m_sorted;
}

// Changes

void ArraySet::GrowForOneItem()
{
    uint32_t const needed = CheckedCapacity(uint64_t{m_count} + 1);
    Reallocate(std::max(needed, m_capacity == 0 ? kFirstCapacity : Doubled(m_capacity)));
}

template <class Writer>
void ArraySet::AppendRun(uint64_t count, Writer write)
{
    uint32_t const total = CheckedCapacity(m_count + count);
    // The old block stays alive until the writer is done, because the items to append may lie in
    // this very set; freeing it on growth would leave the writer reading released memory.
    Storage const oldItems = total > m_capacity ? Reallocate(total) : nullptr;
    write(end());
    m_count = total;
}

void ArraySet::AppendItems(uint32_t const* items, uint32_t count)
{
    if (!items || count == 0)
        return;
    AppendRun(count, [=](uint32_t* target) { CopyItems(target, items, count); });
    m_sorted = false;
}

void ArraySet::AppendItemsReverse(uint32_t const* items, uint32_t count)
{
    if (!items || count == 0)
        return;
    AppendRun(count, [=](uint32_t* target) { std::reverse_copy(items, items + count, target); });
    m_sorted = false;
}

void ArraySet::AppendSorted_123(uint32_t const* begin, uint32_t const* end)
{
    if (begin >= end)
        return;
    auto const count = static_cast<uint64_t>(end - begin);
    NoteAscendingRun(*begin);
    AppendRun(count, [=](uint32_t* target) { CopyItems(target, begin, count); });
}

void ArraySet::AppendSorted_321(uint32_t const* first, uint32_t const* last)
{
    if (first >= last)
        return;
    // The run lies behind `first` up to and including `last`: with 9, 5, 2 after `first` and
    // `last` at the 2, the set gains 2, 5, 9. Thus `*last` is the least item.
    NoteAscendingRun(*last);
    AppendRun(static_cast<uint64_t>(last - first),
              [=](uint32_t* target) { std::reverse_copy(first + 1, last + 1, target); });
}

void ArraySet::AppendSortedRange(uint32_t const* begin, uint32_t const* end)
{
    if (m_count == 0)
        m_sorted = true;
    AppendSorted_123(begin, end);
}

void ArraySet::AppendBitSetPositions(BitSet const& source)
{
    if (source.get_IsEmpty())
        return;
    Bits const& bits = source.get_Bits();
    NoteAscendingRun(bits.FindFirst_1_Bit());
    AppendRun(bits.get_Count(), [&](uint32_t* target) { bits.CopyItems(target, bits.get_Count()); });
}

void ArraySet::SetItemsInRange(uint32_t from, uint32_t to)
{
    if (from > to)
        return;
    NoteAscendingRun(from);
    // The length is taken in 64 bits: 0 to 4294967295 makes 2^32 items, which `AppendRun` refuses
    // before the 32-bit count in the writer could wrap to 0.
    AppendRun(uint64_t{to} - from + 1, [=](uint32_t* target) { simd::SeqFill(target, from, to - from + 1); });
}

void ArraySet::InsertItem(uint32_t index, uint32_t item)
{
    if (m_count == m_capacity)
        GrowForOneItem();
    // Computed after the growth, which may move the block. The index counts from 0, and one beyond
    // the end appends.
    uint32_t* const place = begin() + std::min(index, m_count);
    std::copy_backward(place, end(), end() + 1);
    *place = item;
    ++m_count;
    m_sorted = false;
}

void ArraySet::RemoveAt(uint32_t position, uint32_t count)
{
    if (position == 0 || position > m_count || count == 0)
        return;
    // Cut to the items that are left before any addition: position 4 of 5 with a count of 10
    // removes 2.
    count = std::min(count, m_count - (position - 1));
    uint32_t* const place = begin() + (position - 1);
    std::copy(place + count, end(), place);
    m_count -= count;
    if (m_count == 0)
        m_sorted = true;
}

void ArraySet::Remove(uint32_t item)
{
    if (uint32_t const* const place = Find(item))
        RemoveAt(static_cast<uint32_t>(place - begin()) + 1);
}

std::span<uint32_t const> ArraySet::SortInPlace() const
{
    // Reorders the items even of a const set, so a pointer into it may then show another item; the
    // flag spares repeated calls the work.
    if (!m_sorted && m_count != 0) {
        std::sort(m_items.get(), m_items.get() + m_count);
        m_sorted = true;
    }
    return {begin(), m_count};
}

// Queries

uint32_t& ArraySet::operator()(uint32_t position)
{
    // Positions count from 1. For any other position the reference leads to the thread's spare
    // cell, so a write there does not reach the set.
    return position != 0 && position <= m_count ? m_items[position - 1] : details::AnswerCell(0);
}

smart_ptr<I_SetIterator> ArraySet::MakeNewIterator() const
{
    return make_smart<ArraySetIterator>(const_cast<ArraySet*>(this));
}

uint32_t ArraySet::GetMinCountToUseMT()
{
    return HasThreadPool() ? kItemsPerTask : UINT32_MAX;
}

uint32_t const* ArraySet::Find(uint32_t item) const
{
    return m_sorted ? FindInSorted(begin(), end(), item) : FindItem_NotSorted(item);
}

uint32_t const* ArraySet::FindItem_NotSorted(uint32_t item) const
{
    return m_count > GetMinCountToUseMT() ? FindItem_NotSorted_MT_alg(item) : FindItem_NotSorted_ST_alg(item);
}

uint32_t const* ArraySet::FindItem_NotSorted_ST_alg(uint32_t item) const
{
    return simd::FindItem(begin(), end(), item);
}

uint32_t const* ArraySet::FindItem_NotSorted_MT_alg(uint32_t item) const
{
    // Asked for by name, the parallel search needs the pool even for one piece.
    RequireThreadPool();
    std::atomic<uint32_t const*> found = nullptr;
    RunInChunks(m_count, kItemsPerTask, [&](uint64_t from, uint64_t to) {
        // Pieces that start after a hit do no work. Among equal items the pointer may be to
        // whichever was stored last, not to the first.
        if (found)
            return;
        if (uint32_t const* const place = simd::FindItem(begin() + from, begin() + to, item))
            found = place;
    });
    return found;
}

uint32_t ArraySet::FindIndex(uint32_t item, uint32_t from, uint32_t to) const
{
    from = std::max(from, 1u);
    to = to == 0 ? m_count : std::min(to, m_count);
    if (from > to)
        return 0;
    uint32_t const* const window = begin() + (from - 1);
    uint32_t const* const place =
        m_sorted ? FindInSorted(window, begin() + to, item) : simd::FindItem(window, begin() + to, item);
    // Counted from 1 at `from`, not at the start of the set: in 5, 7, 9 the item 7 sought from 2
    // gives 1.
    return place ? static_cast<uint32_t>(place - window) + 1 : 0;
}

uint32_t ArraySet::CountInRange(uint32_t from, uint32_t to) const
{
    if (from > to)
        return 0;
    // Both ends belong to the range: in 2, 4, 4, 9 the range 4 to 8 lies between index 1 and index
    // 3, so the answer is 2.
    if (m_sorted)
        return static_cast<uint32_t>(std::upper_bound(begin(), end(), to) - std::lower_bound(begin(), end(), from));
    auto const inRange = [=](uint32_t item) { return from <= item && item <= to; };
    return static_cast<uint32_t>(std::count_if(begin(), end(), inRange));
}

smart_ptr<I_Set> ArraySet::Subset(uint32_t from, uint32_t to) const
{
    to = std::min(to, m_count);
    // From 2 to 5 in a set of 3, `to` becomes 3 and two items are copied; a `from` of 0 or past
    // the end gives an empty set.
    uint32_t const count = from == 0 || from > to ? 0 : to - from + 1;
    auto subset = make_smart<ArraySet>(count);
    for (uint32_t i = 0; i < count; ++i)
        subset->Append(m_items[from - 1 + i]);
    return subset;
}

Bits ArraySet::ToBits(uint32_t maxValue) const
{
    Bits bits(maxValue);
    for (uint32_t const item : *this)
        bits.Append(item);
    return bits;
}

bool ArraySet::IsEqual(smart_ptr<I_Set const> other) const
{
    switch (other ? other->get_Kind() : SET_KIND::kUnknownSet) {
    case SET_KIND::kBitSet: return IsEqual(static_cast<BitSet const&>(*other));
    case SET_KIND::kArraySet: return IsEqual(static_cast<ArraySet const&>(*other));
    case SET_KIND::kBitSet_01: return IsEqual(static_cast<BitSet_01 const&>(*other));
    default: return false;
    }
}

bool ArraySet::IsEqual(ArraySet const& other) const
{
    if (m_count != other.m_count)
        return false;
    if (m_sorted && other.m_sorted)
        return std::ranges::equal(*this, other);
    // Sorts copies, so that a comparison leaves both sets in their order. Repeated items count: 1,
    // 1, 2 differs from 1, 2, 2.
    return std::ranges::equal(ArraySet(*this).SortInPlace(), ArraySet(other).SortInPlace());
}

bool ArraySet::IsEqual(BitSet const& other) const
{
    return other.IsEqual(*this);
}

bool ArraySet::IsEqual(BitSet_01 const& other) const
{
    return m_count >= other.get_Count() && IsEqual(BitSet(other.ToBits()));
}

// Algebra

smart_ptr<ArraySet> ArraySet::MakeOperation(smart_ptr<ArraySet const> left, SetOperation operation,
                                            smart_ptr<ArraySet const> right)
{
    bool const known = operation >= SetOperation::Intersection && operation <= SetOperation::SymmetricDifference;
    return known ? left->Merge(operation, right.get()) : nullptr;
}

smart_ptr<ArraySet> ArraySet::Merge(SetOperation operation, ArraySet const* other) const
{
    // A missing right side counts as empty: an intersection has nothing, and the other operations
    // leave the left side's items.
    if (!other)
        return operation == SetOperation::Intersection ? nullptr : make_smart<ArraySet>(*this);

    auto result = make_smart<ArraySet>(CheckedCapacity(MostMergedItems(m_count, operation, other->m_count)));
    uint32_t const* const resultEnd = MergeRuns(SortInPlace(), operation, other->SortInPlace(), result->begin());
    // The new set is already marked as sorted, which the merge bears out. An empty result becomes
    // null, which `CombineInPlace` reads as a set to clear.
    result->m_count = static_cast<uint32_t>(resultEnd - result->begin());
    return result->m_count == 0 ? nullptr : result;
}

smart_ptr<ArraySet> ArraySet::CombineWithBitSet(SetOperation operation, BitSet const& other) const
{
    if (operation == SetOperation::Intersection) {
        ArraySet const otherItems(other);
        return Merge(operation, &otherItems);
    }
    BitSet result(ToBits(other.get_MaxValue()));
    result.get_Bits().CombineInPlace(operation, other.get_Bits());
    return make_smart<ArraySet>(result);
}

smart_ptr<I_Set> ArraySet::Combine(SetOperation operation, I_Set const& other) const
{
    switch (other.get_Kind()) {
    case SET_KIND::kBitSet: return CombineWithBitSet(operation, static_cast<BitSet const&>(other));
    case SET_KIND::kArraySet: return Merge(operation, &static_cast<ArraySet const&>(other));
    case SET_KIND::kBitSet_01:
        return CombineWithBitSet(operation, BitSet(static_cast<BitSet_01 const&>(other).ToBits()));
    default: return nullptr;
    }
}

void ArraySet::CombineInPlace(SetOperation operation, I_Set const& other)
{
    // The cast relies on each branch of `Combine` giving an `ArraySet` or null.
    if (smart_ptr<I_Set> const result = Combine(operation, other))
        *this = std::move(static_cast<ArraySet&>(*result));
    else
        Clear();
}

// Packets

void ArraySet::To(I_PacketSnd* packet, bool) const
{
    // The packet counts bytes in 32 bits.
    constexpr uint32_t kMostItems = UINT32_MAX / kItemSize;
    StPacketLevel const level(packet);
    if (m_count > kMostItems)
        throw xSetError();

    packet->put_ULong(static_cast<uint32_t>(SET_KIND::kArraySet));
    // Sizes go out in bytes, after the kind: 3 items in room for 10 send 40, 12, the 12 bytes of
    // items and the flag. `From` must read in the same order, and stop at the same zeros.
    packet->put_ULong(std::min(m_capacity, kMostItems) * kItemSize);
    if (m_capacity == 0)
        return;
    packet->put_ULong(m_count * kItemSize);
    if (m_count == 0)
        return;
    packet->put_Data(begin(), m_count * kItemSize);
    packet->put_Boolean(m_sorted);
}

void ArraySet::From(I_PacketRcv* packet, bool)
{
    // No bytes stand behind the room that a peer claims beyond its items.
    constexpr uint32_t kMostSpareItems = 1 << 20;

    InitSelf(0);
    uint32_t const capacityBytes = packet->get_ULong();
    if (capacityBytes == 0)
        return;
    uint32_t const bytes = packet->get_ULong();
    // Checked before the allocation, so that the length stands for whole items and exceeds neither
    // the claimed room nor the bytes at hand.
    if (bytes > capacityBytes || bytes % kItemSize != 0 || bytes > packet->get_RemainingBytes())
        throw xSetError();

    // A claim of 4000000000 bytes with 3 items gets room for 1048579 items.
    InitSelf(std::min(capacityBytes / kItemSize, bytes / kItemSize + kMostSpareItems));
    if (bytes == 0)
        return;
    packet->get_Data(begin(), bytes);
    bool const claimsSorted = packet->get_Boolean();
    m_count = bytes / kItemSize;
    // The sender's flag is verified, because binary search on unordered items would miss some of
    // them.
    m_sorted = claimsSorted && std::is_sorted(begin(), end());
}

// Free functions

void Append(smart_ptr<ArraySet> target, smart_ptr<ArraySet const> source)
{
    // By index, because the source may be the target and move as it grows.
    uint32_t const count = source->get_Count();
    for (uint32_t i = 0; i < count; ++i)
        target->Append(source->begin()[i]);
}

smart_ptr<ArraySet> CopyItemsExcept(smart_ptr<ArraySet const> rows, smart_ptr<I_Set const> keep, uint32_t columns,
                                    uint32_t count)
{
    count = std::min(count, keep->get_Count());
    auto result = make_smart<ArraySet>(CheckedCapacity(uint64_t{columns} * count));
    smart_ptr<I_SetIterator> const cursor = keep->MakeNewIterator();
    for (uint32_t row = cursor->FirstItem(); row != 0 && count > 0; row = cursor->NextItem(), --count) {
        // Row numbers count from 1: row 3 of 4 columns ends at 12 and starts at index 8. The
        // 64-bit product cannot wrap before the test against the items there are.
        uint64_t const rowEnd = uint64_t{row} * columns;
        if (rowEnd > rows->get_Count())
            throw xSetError();
        result->AppendItems(rows->begin() + (rowEnd - columns), columns);
    }
    return result;
}

smart_ptr<ArraySet> RemoveItemsExcept(smart_ptr<ArraySet> rows, smart_ptr<I_Set const> keep, uint32_t columns)
{
    // The answer may be `rows` itself or a new set, so callers must go on with the returned one.
    if (keep->get_IsEmpty())
        rows->Clear();
    else if (keep->get_Count() != rows->get_Count())
        return CopyItemsExcept(rows, keep, columns);
    return rows;
}

} // namespace xeb
