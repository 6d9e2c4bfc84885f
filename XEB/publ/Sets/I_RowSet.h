#pragma once

#include "XEB/publ/Sets/I_Set.h"

namespace xeb {

/// The record numbers that a selection, a search or a link walk yields: a wrapper of one I_Set,
/// whose members of the same names it calls. A row set without a set is empty, unsorted, of
/// unknown kind and equal to nothing; it ignores changes and answers null where a set is due.
class WSHARED_API I_RowSet : public I_Unknown {
public:
    /// Never null, even without a set.
    virtual smart_ptr<I_RowSet> Clone(bool withItems = true) const = 0;

    virtual uint32_t get_Count() const = 0;
    virtual bool get_IsEmpty() const = 0;
    virtual SET_KIND get_Kind() const = 0;
    virtual bool get_IsSorted() const = 0;
    virtual bool IsEqual(smart_ptr<I_Set const> other) const = 0;
    virtual smart_ptr<I_SetIterator> MakeNewIterator() const = 0;

    virtual void Append(uint32_t item) = 0;
    virtual bool Include(uint32_t item) const = 0;
    virtual void Remove(uint32_t item) = 0;
    virtual uint32_t& operator()(uint32_t position) = 0;

    virtual void AppendSorted_123(uint32_t const* begin, uint32_t const* end) = 0;
    virtual void AppendSorted_321(uint32_t const* first, uint32_t const* last) = 0;
    virtual void AppendSortedRange(uint32_t const* begin, uint32_t const* end) = 0;
    virtual void Clear() = 0;
    virtual void SetItemsInRange(uint32_t from, uint32_t to) = 0;
    virtual void Sort() = 0;
    virtual smart_ptr<I_Set> Subset(uint32_t from, uint32_t to) const = 0;

    /// Sorts an unsorted array set; leaves every other set alone.
    virtual void EnsureSortedSetForRead() const = 0;
    /// The wrapped set itself, or null.
    virtual smart_ptr<I_Set> get_Set() const = 0;

    /// A new row set over the result of the two sets, or null where that is null.
    virtual smart_ptr<I_RowSet> Union(smart_ptr<I_RowSet const> other) const = 0;
    virtual smart_ptr<I_RowSet> Intersection(smart_ptr<I_RowSet const> other) const = 0;
    virtual smart_ptr<I_RowSet> Difference(smart_ptr<I_RowSet const> other) const = 0;
    virtual smart_ptr<I_RowSet> SymmetricDifference(smart_ptr<I_RowSet const> other) const = 0;

    virtual void UnionInPlace(smart_ptr<I_RowSet const> other) = 0;
    virtual void IntersectionInPlace(smart_ptr<I_RowSet const> other) = 0;
    virtual void DifferenceInPlace(smart_ptr<I_RowSet const> other) = 0;
    virtual void SymmetricDifferenceInPlace(smart_ptr<I_RowSet const> other) = 0;
};

} // namespace xeb
