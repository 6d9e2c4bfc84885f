#pragma once

#include "zelk/collections/I_Sequence.h"

namespace zelk {

/// A sequence that can be changed.
class WSHARED_API I_MutableSequence_Generic : public virtual I_Sequence_Generic {
    ZELK_HANDLE(I_MutableSequence_Generic, .kinds = {ObjectType::LIST}, .bit = CastBit::I_MutableSequence,
                .fits = internal::elements_fit)
};

template <class T>
class I_MutableSequence : public virtual I_Sequence<T>, public virtual I_MutableSequence_Generic {
    ZELK_TYPED_HANDLE(I_MutableSequence, I_MutableSequence_Generic, T)
};

} // namespace zelk
