/*
 * Routes the set algebra to Combine and CombineInPlace, after treating a null operand as an empty
 * set. With {1, 2} here, null leaves {1, 2} for a union, a difference or a symmetric difference:
 * the copying calls return a clone and the in-place ones do nothing.
 */
#include "XEB/publ/Sets/Set.h"

namespace xeb {

smart_ptr<I_Set> Set::Union(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::Union, *other) : Clone(true);
}

smart_ptr<I_Set> Set::Intersection(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::Intersection, *other) : nullptr;
}

smart_ptr<I_Set> Set::Difference(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::Difference, *other) : Clone(true);
}

smart_ptr<I_Set> Set::SymmetricDifference(smart_ptr<I_Set const> other) const
{
    return other ? Combine(SetOperation::SymmetricDifference, *other) : Clone(true);
}

void Set::UnionInPlace(smart_ptr<I_Set const> other)
{
    if (other)
        CombineInPlace(SetOperation::Union, *other);
}

void Set::IntersectionInPlace(smart_ptr<I_Set const> other)
{
    // Clearing keeps this object as an empty set, whereas Intersection answers null with null.
    if (other)
        CombineInPlace(SetOperation::Intersection, *other);
    else
        Clear();
}

void Set::DifferenceInPlace(smart_ptr<I_Set const> other)
{
    if (other)
        CombineInPlace(SetOperation::Difference, *other);
}

void Set::SymmetricDifferenceInPlace(smart_ptr<I_Set const> other)
{
    if (other)
        CombineInPlace(SetOperation::SymmetricDifference, *other);
}

} // namespace xeb
