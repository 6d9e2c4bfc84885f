#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sets/Bits.h"
#include "XEB/publ/Sets/I_Set.h"

namespace xeb {

class BitSet;

/// A constant set without storage: every record number from 1 to MaxValue, or none of them.
/// In algebra it is the bit set that it stands for. Every change, Sort and Subset throw xInternalError.
class WSHARED_API BitSet_01 final : public RefCounted<I_Set> {
public:
    enum EKind : uint32_t {
        kAllItems = 0,
        kNoItems = 1,
    };

    BitSet_01(EKind kind, uint32_t maxValue) : m_kind(kind), m_maxValue(maxValue) {}

    uint32_t get_MaxValue() const { return m_maxValue; }
    /// A bit vector with the same items and MaxValue.
    Bits ToBits() const;
    /// True for the same items, whatever the other set's MaxValue.
    bool IsEqual(BitSet const& other) const;

    // I_Set
    /// A copy, whatever the argument.
    smart_ptr<I_Set> Clone(bool withItems = true) const override;
    uint32_t get_Count() const override { return m_kind == kAllItems ? m_maxValue : 0; }
    bool get_IsEmpty() const override { return get_Count() == 0; }
    SET_KIND get_Kind() const override { return SET_KIND::kBitSet_01; }
    bool get_IsSorted() const override { return true; }
    bool IsEqual(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_SetIterator> MakeNewIterator() const override;
    bool Include(uint32_t item) const override { return item != 0 && item <= get_Count(); }
    /// 1 when the set holds every item and 0 when it holds none, whatever the position; the cell is the calling
    /// thread's own and holds the answer until that thread's next call.
    uint32_t& operator()(uint32_t position) override;
    uint32_t CountInRange(uint32_t from, uint32_t to) const override;

    smart_ptr<I_Set> Union(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> Intersection(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> Difference(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> SymmetricDifference(smart_ptr<I_Set const> other) const override;

    void Append(uint32_t) override;
    void Remove(uint32_t) override;
    void AppendSorted_123(uint32_t const*, uint32_t const*) override { DoNotCallThisMethod(); }
    void AppendSorted_321(uint32_t const*, uint32_t const*) override { DoNotCallThisMethod(); }
    void AppendSortedRange(uint32_t const*, uint32_t const*) override { DoNotCallThisMethod(); }
    void Clear() override { DoNotCallThisMethod(); }
    void SetItemsInRange(uint32_t, uint32_t) override { DoNotCallThisMethod(); }
    void Sort() override { DoNotCallThisMethod(); }
    smart_ptr<I_Set> Subset(uint32_t, uint32_t) const override { DoNotCallThisMethod(); }
    void UnionInPlace(smart_ptr<I_Set const>) override { DoNotCallThisMethod(); }
    void IntersectionInPlace(smart_ptr<I_Set const>) override { DoNotCallThisMethod(); }
    void DifferenceInPlace(smart_ptr<I_Set const>) override { DoNotCallThisMethod(); }
    void SymmetricDifferenceInPlace(smart_ptr<I_Set const>) override { DoNotCallThisMethod(); }

private:
    [[noreturn]] static void DoNotCallThisMethod();
    smart_ptr<I_Set> Combine(SetOperation operation, I_Set const& other) const;

    EKind const m_kind;
    uint32_t const m_maxValue;
};

} // namespace xeb
