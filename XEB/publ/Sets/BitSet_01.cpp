/*
 * Answers set queries from a kind and a MaxValue alone, since the items are either exactly
 * 1..get_Count() or none. Algebra leaves this form: Combine picks a NewBitSet overload by the
 * other operand's kind, and the result is an ordinary BitSet. Calls that would change the set end
 * in Refuse, which throws.
 */
#include "XEB/publ/Sets/BitSet_01.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Sets/AnswerCell.h"
#include "XEB/publ/Sets/ArraySet.h"
#include "XEB/publ/Sets/BitSetAlgebra.h"
#include "XEB/publ/Sets/BitSetIterator_01.h"

#include <algorithm>

namespace xeb {
namespace {

/// The source position is part of the error's published text, so it is fixed.
[[noreturn]] void Refuse(char const* function, uint32_t line, char const* message)
{
    ThrowInternalError(ErrorCode::kWrongCall, "XEB/publ/Sets/XEB_BitSet_01", function, line, message);
}

} // namespace

Bits BitSet_01::ToBits() const
{
    // The constructor clears the bits, so kNoItems needs no further step.
    Bits bits(m_maxValue);
    if (m_kind == kAllItems)
        bits.SetAll();
    return bits;
}

smart_ptr<I_Set> BitSet_01::Clone(bool) const
{
    return make_smart<BitSet_01>(*this);
}

bool BitSet_01::IsEqual(BitSet const& other) const
{
    // With equal counts of N, finding N items within 1..N leaves no room for others: {1, 2, 4}
    // against 1..3 has 3 items but only 2 in the range.
    return other.get_Count() == get_Count() && other.CountInRange(1, get_Count()) == get_Count();
}

bool BitSet_01::IsEqual(smart_ptr<I_Set const> other) const
{
    switch (other ? other->get_Kind() : SET_KIND::kUnknownSet) {
    case SET_KIND::kBitSet: return IsEqual(static_cast<BitSet const&>(*other));
    case SET_KIND::kArraySet: return static_cast<ArraySet const&>(*other).IsEqual(*this);
    case SET_KIND::kBitSet_01: return other->get_Count() == get_Count();
    default: return false;
    }
}

smart_ptr<I_SetIterator> BitSet_01::MakeNewIterator() const
{
    // The iterator holds a pointer to a non-const set, hence the cast. Both fields are const, so
    // the set stays the same.
    return make_smart<BitSetIterator_01>(const_cast<BitSet_01*>(this));
}

uint32_t& BitSet_01::operator()(uint32_t)
{
    return details::AnswerCell(m_kind == kAllItems ? 1 : 0);
}

uint32_t BitSet_01::CountInRange(uint32_t from, uint32_t to) const
{
    // For kNoItems this makes `to` 0, below every valid `from`. With all items up to 10, the range
    // 8..20 becomes 8..10 and gives 3.
    to = std::min(to, get_Count());
    return from == 0 || from > to ? 0 : to - from + 1;
}

smart_ptr<I_Set> BitSet_01::Combine(SetOperation operation, I_Set const& other) const
{
    switch (other.get_Kind()) {
    case SET_KIND::kBitSet: return NewBitSet(*this, operation, static_cast<BitSet const&>(other));
    case SET_KIND::kArraySet: return NewBitSet(*this, operation, static_cast<ArraySet const&>(other));
    // No overload takes two constant sets, so the left one is spelled out as a BitSet.
    case SET_KIND::kBitSet_01: return NewBitSet(BitSet(ToBits()), operation, static_cast<BitSet_01 const&>(other));
    default: return nullptr;
    }
}

smart_ptr<I_Set> BitSet_01::Union(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::Union, *other) : Clone(true);
}

smart_ptr<I_Set> BitSet_01::Intersection(smart_ptr<I_Set const> other) const
{
    // A null operand counts as an empty set; here that gives null, while the other three
    // operations give a constant copy.
    return other ? Combine(SetOperation::Intersection, *other) : nullptr;
}

smart_ptr<I_Set> BitSet_01::Difference(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::Difference, *other) : Clone(true);
}

smart_ptr<I_Set> BitSet_01::SymmetricDifference(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::SymmetricDifference, *other) : Clone(true);
}

void BitSet_01::Append(uint32_t)
{
    Refuse("xeb::BitSet_01::Append", 112, "BitSet_01::Append");
}

void BitSet_01::Remove(uint32_t)
{
    Refuse("xeb::BitSet_01::Remove", 120, "BitSet_01::Remove");
}

void BitSet_01::DoNotCallThisMethod()
{
    Refuse("xeb::BitSet_01::DoNotCallThisMethod", 428, "");
}

} // namespace xeb
