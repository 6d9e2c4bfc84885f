#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/I_Tuple.h"

namespace zelk {

/// The remaining arguments of a call, as the last parameter of a native function.
class WSHARED_API Ellipsis_Generic : public virtual I_Cloneable, public virtual I_Tuple_Generic {
    ZELK_HANDLE(Ellipsis_Generic, .kinds = {ObjectType::TUPLE}, .fits = internal::elements_fit)
};

template <class T>
class Ellipsis : public virtual I_Sequence<T>, public Ellipsis_Generic {
    ZELK_TYPED_HANDLE(Ellipsis, Ellipsis_Generic, T)
};

} // namespace zelk
