/*
 * Wraps one set and forwards the row set interface to it, so that row sets can share a set and
 * change it together. Calls that answer test for a set first and otherwise give an empty answer;
 * calls that change go through Change, which skips them. The algebra unwraps the other operand
 * with SetOf, lets the wrapped set do the work and wraps its answer with MakeNewRowSet. From and
 * To move the set through a packet, where a leading kind tag decides which class is built.
 */
#include "XEB/publ/Sets/RowSet.h"

#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Sets/AnswerCell.h"
#include "XEB/publ/Sets/BitSet_01.h"

#include <utility>

namespace xeb {
namespace {

// A null row set and one without a set both come out as null, and the wrapped set decides what
// that means.
smart_ptr<I_Set const> SetOf(smart_ptr<I_RowSet const> const& rows)
{
    return rows ? rows->get_Set() : nullptr;
}

template <class Concrete>
smart_ptr<Concrete> SetOfKind(smart_ptr<I_RowSet const> const& rows, SET_KIND kind)
{
    // The kind check is what makes the unchecked cast below valid, so a set that reports this kind
    // must be a Concrete.
    if (!rows || rows->get_Kind() != kind)
        return nullptr;
    return static_cast<Concrete*>(rows->get_Set().get());
}

smart_ptr<Set> MakeEmptySet(SET_KIND kind)
{
    // kBitSet_01 has no case, because To writes such a set as a plain bit set.
    switch (kind) {
    case SET_KIND::kBitSet: return make_smart<BitSet>();
    case SET_KIND::kArraySet: return make_smart<ArraySet>();
    default: return nullptr;
    }
}

} // namespace

RowSet::RowSet(smart_ptr<I_Set> set) : m_set(std::move(set)) {}

smart_ptr<I_RowSet> RowSet::Clone(bool withItems) const
{
    return new RowSet(m_set ? m_set->Clone(withItems) : nullptr);
}

uint32_t& RowSet::operator()(uint32_t position)
{
    return m_set ? (*m_set)(position) : details::AnswerCell(0);
}

void RowSet::AppendSorted_123(uint32_t const* begin, uint32_t const* end)
{
    Change(&I_Set::AppendSorted_123, begin, end);
}

void RowSet::AppendSorted_321(uint32_t const* first, uint32_t const* last)
{
    Change(&I_Set::AppendSorted_321, first, last);
}

void RowSet::AppendSortedRange(uint32_t const* begin, uint32_t const* end)
{
    Change(&I_Set::AppendSortedRange, begin, end);
}

smart_ptr<I_Set> RowSet::Subset(uint32_t from, uint32_t to) const
{
    return m_set ? m_set->Subset(from, to) : nullptr;
}

// Const covers only the pointer here: the sort reorders the shared set itself, which the other row
// sets over it see too.
void RowSet::EnsureSortedSetForRead() const
{
    if (get_Kind() == SET_KIND::kArraySet && !get_IsSorted())
        m_set->Sort();
}

smart_ptr<I_RowSet> RowSet::Union(smart_ptr<I_RowSet const> other) const
{
    return m_set ? MakeNewRowSet(m_set->Union(SetOf(other))) : nullptr;
}

smart_ptr<I_RowSet> RowSet::Intersection(smart_ptr<I_RowSet const> other) const
{
    return m_set ? MakeNewRowSet(m_set->Intersection(SetOf(other))) : nullptr;
}

smart_ptr<I_RowSet> RowSet::Difference(smart_ptr<I_RowSet const> other) const
{
    return m_set ? MakeNewRowSet(m_set->Difference(SetOf(other))) : nullptr;
}

smart_ptr<I_RowSet> RowSet::SymmetricDifference(smart_ptr<I_RowSet const> other) const
{
    return m_set ? MakeNewRowSet(m_set->SymmetricDifference(SetOf(other))) : nullptr;
}

void RowSet::UnionInPlace(smart_ptr<I_RowSet const> other)
{
    Change(&I_Set::UnionInPlace, SetOf(other));
}

void RowSet::IntersectionInPlace(smart_ptr<I_RowSet const> other)
{
    Change(&I_Set::IntersectionInPlace, SetOf(other));
}

void RowSet::DifferenceInPlace(smart_ptr<I_RowSet const> other)
{
    Change(&I_Set::DifferenceInPlace, SetOf(other));
}

void RowSet::SymmetricDifferenceInPlace(smart_ptr<I_RowSet const> other)
{
    Change(&I_Set::SymmetricDifferenceInPlace, SetOf(other));
}

void RowSet::From(I_PacketRcv* packet, bool flag)
{
    smart_ptr<Set> const set = MakeEmptySet(static_cast<SET_KIND>(packet->get_ULong()));
    // Replacing the pointer leaves row sets that share the old set as they were.
    m_set = set;
    if (set)
        set->From(packet, flag);
}

void RowSet::To(I_PacketSnd* packet, bool flag) const
{
    StPacketLevel const level(packet);
    // Tested first, since From could not rebuild this kind. Only the last branch puts a tag here;
    // the others leave that to the set's own To.
    if (get_Kind() == SET_KIND::kBitSet_01)
        BitSet(static_cast<BitSet_01 const&>(*m_set).ToBits()).To(packet, flag);
    else if (auto const serializable = query_interface<I_Serializable>(m_set))
        serializable->To(packet, flag);
    else
        packet->put_ULong(static_cast<uint32_t>(SET_KIND::kUnknownSet));
}

smart_ptr<I_RowSet> MakeNewRowSet(smart_ptr<I_Set> set)
{
    return set ? new RowSet(std::move(set)) : nullptr;
}

smart_ptr<ArraySet> toArraySet(smart_ptr<I_RowSet const> rows)
{
    return SetOfKind<ArraySet>(rows, SET_KIND::kArraySet);
}

smart_ptr<BitSet> toBitSet(smart_ptr<I_RowSet const> rows)
{
    return SetOfKind<BitSet>(rows, SET_KIND::kBitSet);
}

void Append(smart_ptr<I_RowSet> target, smart_ptr<I_RowSet const> source)
{
    smart_ptr<ArraySet> const targetItems = toArraySet(target);
    smart_ptr<ArraySet const> const sourceItems = toArraySet(source);
    if (targetItems && sourceItems)
        Append(targetItems, sourceItems);
}

} // namespace xeb
