#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_MutableSet.h"

namespace zelk {

/// A set of immutable elements, in the order of their insertion.
class WSHARED_API HashSet_Generic : public virtual I_Cloneable, public virtual I_MutableSet_Generic {
    ZELK_HANDLE(HashSet_Generic, .kinds = {ObjectType::HASH_SET}, .fits = internal::elements_fit)

protected:
    static Any create(Type const& elementsType);
};

template <class T>
class HashSet : public virtual I_MutableSet<T>, public HashSet_Generic {
    ZELK_TYPED_HANDLE(HashSet, HashSet_Generic, T)

    HashSet() : Any(create(T::getType())) {}
};

} // namespace zelk
