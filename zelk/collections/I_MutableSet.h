#pragma once

#include "zelk/collections/I_Set.h"

namespace zelk {

/// A set that can be changed.
class WSHARED_API I_MutableSet_Generic : public virtual I_Set_Generic {
    ZELK_HANDLE(I_MutableSet_Generic, .kinds = {ObjectType::HASH_SET}, .bit = CastBit::I_MutableSet,
                .fits = internal::elements_fit)
};

template <class T>
class I_MutableSet : public virtual I_Set<T>, public virtual I_MutableSet_Generic {
    ZELK_TYPED_HANDLE(I_MutableSet, I_MutableSet_Generic, T)
};

} // namespace zelk
