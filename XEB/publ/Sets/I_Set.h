#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Sets/I_SetIterator.h"

namespace xeb {

/// Names the class behind an I_Set. The numbers are also the tags of sets in packets.
enum class SET_KIND : uint32_t {
    kUnknownSet = 0,
    kBitSet = 1,
    kArraySet = 2,
    kBitSet_01 = 3,
};

/// A set of record numbers, which start at 1. Only the reference count is thread-safe.
class WSHARED_API I_Set : public I_Unknown {
public:
    /// A new set of the same class and size, with this set's items or without any.
    virtual smart_ptr<I_Set> Clone(bool withItems = true) const = 0;

    virtual uint32_t get_Count() const = 0;
    virtual bool get_IsEmpty() const = 0;
    virtual SET_KIND get_Kind() const = 0;
    /// True when the items are known to be in ascending order.
    virtual bool get_IsSorted() const = 0;
    /// True for the same items; two bit sets must also have the same MaxValue. False for null.
    virtual bool IsEqual(smart_ptr<I_Set const> other) const = 0;
    virtual smart_ptr<I_SetIterator> MakeNewIterator() const = 0;

    virtual void Append(uint32_t item) = 0;
    virtual bool Include(uint32_t item) const = 0;
    virtual void Remove(uint32_t item) = 0;
    /// The item at a position counted from 1, or 0 when there is none. Read it at once: only
    /// an array set answers with the item's own place.
    virtual uint32_t& operator()(uint32_t position) = 0;

    /// Adds the ascending run [begin, end).
    virtual void AppendSorted_123(uint32_t const* begin, uint32_t const* end) = 0;
    /// Adds a descending run from its end: the item at `last` is read, the one at `first` is not.
    virtual void AppendSorted_321(uint32_t const* first, uint32_t const* last) = 0;
    /// Adds the run [begin, end), which the caller guarantees to be ascending.
    virtual void AppendSortedRange(uint32_t const* begin, uint32_t const* end) = 0;
    virtual void Clear() = 0;
    /// Adds every number of from..to.
    virtual void SetItemsInRange(uint32_t from, uint32_t to) = 0;
    virtual void Sort() = 0;

    /// The items at the positions from..to as a new set; null from a bit set.
    virtual smart_ptr<I_Set> Subset(uint32_t from, uint32_t to) const = 0;
    /// The number of items whose value lies in from..to.
    virtual uint32_t CountInRange(uint32_t from, uint32_t to) const = 0;

    /// Set algebra. Null stands for the empty set, as an argument and as a result. An array set
    /// that takes part may be sorted in place; against a bit set, its items above that set's
    /// MaxValue are dropped.
    virtual smart_ptr<I_Set> Union(smart_ptr<I_Set const> other) const = 0;
    virtual smart_ptr<I_Set> Intersection(smart_ptr<I_Set const> other) const = 0;
    virtual smart_ptr<I_Set> Difference(smart_ptr<I_Set const> other) const = 0;
    virtual smart_ptr<I_Set> SymmetricDifference(smart_ptr<I_Set const> other) const = 0;

    /// The same on this set itself. A bit set keeps its MaxValue.
    virtual void UnionInPlace(smart_ptr<I_Set const> other) = 0;
    virtual void IntersectionInPlace(smart_ptr<I_Set const> other) = 0;
    virtual void DifferenceInPlace(smart_ptr<I_Set const> other) = 0;
    virtual void SymmetricDifferenceInPlace(smart_ptr<I_Set const> other) = 0;
};

/// Appends `count` items, starting at `items` and stepping forward or backward.
WSHARED_API void AppendItems(smart_ptr<I_Set> set, uint32_t const* items, uint32_t count, bool forward);

/// The union of two sets, either of which may be null.
WSHARED_API smart_ptr<I_Set> Union(smart_ptr<I_Set const> left, smart_ptr<I_Set const> right);

} // namespace xeb
