#pragma once

#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// Hands out the elements of an iterable, one at a time.
class WSHARED_API I_Iterator_Generic : public virtual I_RuntimeOnly, public virtual I_Iterable_Generic {
    ZELK_HANDLE(I_Iterator_Generic, .bit = CastBit::I_Iterator, .fits = internal::elements_fit)
};

template <class T>
class I_Iterator : public virtual I_Iterable<T>, public virtual I_Iterator_Generic {
    ZELK_TYPED_HANDLE(I_Iterator, I_Iterator_Generic, T)
};

} // namespace zelk
