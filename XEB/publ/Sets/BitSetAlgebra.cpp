/*
 * Builds the result of one set operation as a new BitSet and leaves both operands unchanged. The
 * overloads bring their operands to Bits for Bits::Combine; the one for two plain bit sets first
 * settles the cases that give null or a copy.
 */
#include "XEB/publ/Sets/BitSetAlgebra.h"

#include "XEB/publ/Sets/ArraySet.h"

namespace xeb {
namespace {

smart_ptr<BitSet> Combined(Bits const& left, SetOperation operation, Bits const& right)
{
    return make_smart<BitSet>(Bits::Combine(left, operation, right));
}

} // namespace

smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, BitSet const& right)
{
    if (operation == SetOperation::Difference && (left.get_MaxValue() == 0 || right.get_MaxValue() == 0))
        return nullptr;
    if (operation == SetOperation::SymmetricDifference && (left.get_IsEmpty() || right.get_IsEmpty())) {
        // The copy keeps its own MaxValue even when the empty operand's is larger: {3} up to 10
        // with an empty set up to 100 gives {3} up to 10.
        BitSet const& rest = left.get_IsEmpty() ? right : left;
        return rest.get_IsEmpty() ? nullptr : make_smart<BitSet>(rest);
    }
    return Combined(left.get_Bits(), operation, right.get_Bits());
}

smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, ArraySet const& right)
{
    // The call goes through the overload above, so its null cases hold here too.
    return NewBitSet(left, operation, BitSet(right.ToBits(left.get_MaxValue())));
}

smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, BitSet_01 const& right)
{
    return Combined(left.get_Bits(), operation, right.ToBits());
}

smart_ptr<BitSet> NewBitSet(BitSet_01 const& left, SetOperation operation, BitSet const& right)
{
    return Combined(left.ToBits(), operation, right.get_Bits());
}

smart_ptr<BitSet> NewBitSet(BitSet_01 const& left, SetOperation operation, ArraySet const& right)
{
    return Combined(left.ToBits(), operation, right.ToBits(left.get_MaxValue()));
}

} // namespace xeb
