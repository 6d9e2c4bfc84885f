#pragma once

#include "zelk/collections/I_Sequence.h"

namespace zelk {

/// A sequence of fixed length, with a type for each place.
class WSHARED_API I_Tuple_Generic : public virtual I_Sequence_Generic {
    ZELK_HANDLE(I_Tuple_Generic, .kinds = {ObjectType::TUPLE}, .bit = CastBit::I_Tuple)
};

template <class... Ts>
class I_Tuple : public virtual I_Tuple_Generic {
    ZELK_TYPED_HANDLE(I_Tuple, I_Tuple_Generic, Ts...)
};

} // namespace zelk
