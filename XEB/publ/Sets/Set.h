#pragma once

#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Sets/I_Set.h"
#include "XEB/publ/Sets/SetOperation.h"
#include "XEB/publ/Util_classes/ForeignPlugin_imp.h"

namespace xeb {

/// The base of the sets that can change. It reduces the algebra to one operation that makes a
/// new set and one that works in place, and settles what a null argument means.
class WSHARED_API Set : public RefCounted<I_Set, I_Serializable, ForeignPlugin_imp> {
public:
    smart_ptr<I_Set> Union(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> Intersection(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> Difference(smart_ptr<I_Set const> other) const override;
    smart_ptr<I_Set> SymmetricDifference(smart_ptr<I_Set const> other) const override;

    void UnionInPlace(smart_ptr<I_Set const> other) override;
    void IntersectionInPlace(smart_ptr<I_Set const> other) override;
    void DifferenceInPlace(smart_ptr<I_Set const> other) override;
    void SymmetricDifferenceInPlace(smart_ptr<I_Set const> other) override;

protected:
    /// `this operation other`; null when the other set is of an unknown kind.
    virtual smart_ptr<I_Set> Combine(SetOperation operation, I_Set const& other) const = 0;
    virtual void CombineInPlace(SetOperation operation, I_Set const& other) = 0;
};

} // namespace xeb
