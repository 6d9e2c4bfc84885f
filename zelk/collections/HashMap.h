#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_MutableMap.h"

namespace zelk {

/// A map with immutable keys, in the order of their insertion.
class WSHARED_API HashMap_Generic : public virtual I_Cloneable, public virtual I_MutableMap_Generic {
    ZELK_HANDLE(HashMap_Generic, .kinds = {ObjectType::HASH_MAP}, .fits = internal::pairs_fit)

protected:
    static Any create(Type const& keysType, Type const& valuesType);
};

template <class K, class V>
class HashMap : public virtual I_MutableMap<K, V>, public HashMap_Generic {
    ZELK_TYPED_HANDLE(HashMap, HashMap_Generic, K, V)

    HashMap() : Any(create(K::getType(), V::getType())) {}
};

} // namespace zelk
