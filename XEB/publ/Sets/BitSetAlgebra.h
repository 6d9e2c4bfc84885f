#pragma once

#include "XEB/publ/Sets/BitSet.h"
#include "XEB/publ/Sets/BitSet_01.h"

namespace xeb {

// `left operation right` as a new bit set with the larger of the two MaxValues. An array set
// counts as a bit set with the other operand's MaxValue, so its items above that are dropped.

/// A difference is null when either operand has a MaxValue of 0.
/// A symmetric difference with an empty set is a copy of the other, or null when both are empty.
WSHARED_API smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, BitSet const& right);
WSHARED_API smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, ArraySet const& right);

/// With a constant operand the result is never null.
WSHARED_API smart_ptr<BitSet> NewBitSet(BitSet const& left, SetOperation operation, BitSet_01 const& right);
WSHARED_API smart_ptr<BitSet> NewBitSet(BitSet_01 const& left, SetOperation operation, BitSet const& right);
WSHARED_API smart_ptr<BitSet> NewBitSet(BitSet_01 const& left, SetOperation operation, ArraySet const& right);

// The same under one name for each operation and pair of operand classes, from
// NewBitSet_As_Union_BitSet_BitSet to NewBitSet_As_SymmetricDifference_BitSet01_ArraySet.

#define XEB_NEW_BIT_SET(operation, operands, Left, Right)                                                              \
    inline smart_ptr<BitSet> NewBitSet_As_##operation##_##operands(Left const& left, Right const& right)               \
    {                                                                                                                  \
        return NewBitSet(left, SetOperation::operation, right);                                                        \
    }

#define XEB_NEW_BIT_SETS(operands, Left, Right)                                                                        \
    XEB_NEW_BIT_SET(Union, operands, Left, Right)                                                                      \
    XEB_NEW_BIT_SET(Intersection, operands, Left, Right)                                                               \
    XEB_NEW_BIT_SET(Difference, operands, Left, Right)                                                                 \
    XEB_NEW_BIT_SET(SymmetricDifference, operands, Left, Right)

XEB_NEW_BIT_SETS(BitSet_BitSet, BitSet, BitSet)
XEB_NEW_BIT_SETS(BitSet_ArraySet, BitSet, ArraySet)
XEB_NEW_BIT_SETS(BitSet_BitSet01, BitSet, BitSet_01)
XEB_NEW_BIT_SETS(BitSet01_ArraySet, BitSet_01, ArraySet)

#undef XEB_NEW_BIT_SETS
#undef XEB_NEW_BIT_SET

} // namespace xeb
