#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_Tuple.h"

#include <initializer_list>

namespace zelk {

/// A sequence of fixed length.
class WSHARED_API Tuple_Generic : public virtual I_Cloneable, public virtual I_Tuple_Generic {
    ZELK_HANDLE(Tuple_Generic, .kinds = {ObjectType::TUPLE})

protected:
    static Any create(std::initializer_list<Any> items);
};

template <class... Ts>
class Tuple : public virtual I_Tuple<Ts...>, public Tuple_Generic {
    ZELK_TYPED_HANDLE(Tuple, Tuple_Generic, Ts...)

    explicit Tuple(Ts const&... items) : Any(create({items...})) {}
};

} // namespace zelk
