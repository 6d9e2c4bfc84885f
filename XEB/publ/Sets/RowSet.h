#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/I_RowSet.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

namespace xeb {

/// A new row set over `set`; null for null.
WSHARED_API smart_ptr<I_RowSet> MakeNewRowSet(smart_ptr<I_Set> set);

/// The implementation of I_RowSet. A copy shares the wrapped set; only From replaces it.
class WSHARED_API RowSet : public RefCounted<I_RowSet, I_Serializable, ForeignPlugin_imp> {
public:
    /// A row set without a set, to be filled by From.
    RowSet() = default;

    // I_RowSet
    smart_ptr<I_RowSet> Clone(bool withItems = true) const override;
    uint32_t get_Count() const override { return m_set ? m_set->get_Count() : 0; }
    bool get_IsEmpty() const override { return !m_set || m_set->get_IsEmpty(); }
    SET_KIND get_Kind() const override { return m_set ? m_set->get_Kind() : SET_KIND::kUnknownSet; }
    bool get_IsSorted() const override { return m_set && m_set->get_IsSorted(); }
    bool IsEqual(smart_ptr<I_Set const> other) const override { return m_set && m_set->IsEqual(other); }
    smart_ptr<I_SetIterator> MakeNewIterator() const override { return m_set ? m_set->MakeNewIterator() : nullptr; }
    void Append(uint32_t item) override { Change(&I_Set::Append, item); }
    bool Include(uint32_t item) const override { return m_set && m_set->Include(item); }
    void Remove(uint32_t item) override { Change(&I_Set::Remove, item); }
    uint32_t& operator()(uint32_t position) override;
    void AppendSorted_123(uint32_t const* begin, uint32_t const* end) override;
    void AppendSorted_321(uint32_t const* first, uint32_t const* last) override;
    void AppendSortedRange(uint32_t const* begin, uint32_t const* end) override;
    void Clear() override { Change(&I_Set::Clear); }
    void SetItemsInRange(uint32_t from, uint32_t to) override { Change(&I_Set::SetItemsInRange, from, to); }
    void Sort() override { Change(&I_Set::Sort); }
    smart_ptr<I_Set> Subset(uint32_t from, uint32_t to) const override;
    void EnsureSortedSetForRead() const override;
    smart_ptr<I_Set> get_Set() const override { return m_set; }

    smart_ptr<I_RowSet> Union(smart_ptr<I_RowSet const> other) const override;
    smart_ptr<I_RowSet> Intersection(smart_ptr<I_RowSet const> other) const override;
    smart_ptr<I_RowSet> Difference(smart_ptr<I_RowSet const> other) const override;
    smart_ptr<I_RowSet> SymmetricDifference(smart_ptr<I_RowSet const> other) const override;

    void UnionInPlace(smart_ptr<I_RowSet const> other) override;
    void IntersectionInPlace(smart_ptr<I_RowSet const> other) override;
    void DifferenceInPlace(smart_ptr<I_RowSet const> other) override;
    void SymmetricDifferenceInPlace(smart_ptr<I_RowSet const> other) override;

    // I_Serializable
    /// Reads a kind tag and a new set of that kind. An unknown tag leaves no set.
    void From(I_PacketRcv* packet, bool flag) override;
    /// Writes the set, a constant one as the equal bit set, or the tag 0.
    void To(I_PacketSnd* packet, bool flag) const override;

protected:
    explicit RowSet(smart_ptr<I_Set> set);

private:
    friend smart_ptr<I_RowSet> MakeNewRowSet(smart_ptr<I_Set> set);

    /// Calls a member of the set, if there is one.
    template <class Member, class... Arguments>
    void Change(Member member, Arguments const&... arguments)
    {
        if (m_set)
            (m_set.get()->*member)(arguments...);
    }

    smart_ptr<I_Set> m_set;
};

/// The set that `rows` wraps, when it is of that class; else null.
WSHARED_API smart_ptr<ArraySet> toArraySet(smart_ptr<I_RowSet const> rows);
WSHARED_API smart_ptr<BitSet> toBitSet(smart_ptr<I_RowSet const> rows);

/// Appends the items of `source` to `target` when both wrap array sets; else does nothing.
WSHARED_API void Append(smart_ptr<I_RowSet> target, smart_ptr<I_RowSet const> source);

} // namespace xeb
