#pragma once

#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// A collection that holds each element once.
class WSHARED_API I_Set_Generic : public virtual I_Iterable_Generic {
    ZELK_HANDLE(I_Set_Generic, .kinds = {ObjectType::HASH_SET}, .bit = CastBit::I_Set, .fits = internal::elements_fit)
};

template <class T>
class I_Set : public virtual I_Iterable<T>, public virtual I_Set_Generic {
    ZELK_TYPED_HANDLE(I_Set, I_Set_Generic, T)
};

} // namespace zelk
