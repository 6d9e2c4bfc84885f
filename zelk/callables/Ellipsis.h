#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/collections/I_Tuple.h"

namespace zelk {
namespace internal {

/// Whether the value is a pack made for a call; a tuple made otherwise is none, whatever it holds.
WSHARED_API bool is_argument_pack(Any const& value);

} // namespace internal

/// The remaining arguments of a call, as the last parameter of a native function.
class WSHARED_API Ellipsis_Generic : public virtual I_Cloneable, public virtual I_Tuple_Generic {
    ZELK_GENERIC_HANDLE(Ellipsis_Generic, .test = internal::is_argument_pack, .fits = internal::elements_fit_exactly,
                        .prototype_from = {internal::ObjectType::TUPLE})
};

template <class T>
class Ellipsis : public virtual I_Sequence<T>, public Ellipsis_Generic {
    ZELK_TYPED_HANDLE(Ellipsis, Ellipsis_Generic, T)
};

namespace internal {

/// The Type of the pack class for `element`. Throws the Error of the instantiation.
WSHARED_API Type pack_type(Type const& element);

/// Whether the Type is one class, a pack class.
WSHARED_API bool is_pack_type(Type const& type);

/// The element type of a pack class's Type, or an empty handle for any other Type.
WSHARED_API Any pack_element_type(Type const& type);

} // namespace internal
} // namespace zelk
