#pragma once

#include "zelk/collections/I_Sequence.h"

namespace zelk {
namespace internal {

/// The `fits` of every tuple: it has one element for each type, and each is of its type.
WSHARED_API bool positions_fit(Any const& tuple, type_arguments arguments);

} // namespace internal

/// A sequence of fixed length, with a type for each place. Any iterable of the right length coerces to one.
class WSHARED_API I_Tuple_Generic : public virtual I_Sequence_Generic {
    ZELK_GENERIC_HANDLE(I_Tuple_Generic, .kinds = {ObjectType::TUPLE}, .bit = CastBit::I_Tuple,
                        .fits = internal::positions_fit)

    /// These throw `bad_option_access` when the getter of "__length__" that an instance's class declares gives no
    /// Integer, and the Error of any other read of an instance's "__length__" that fails. Anything else but a tuple or
    /// an instance is empty.
    int64_t length() const;
    bool isEmpty() const { return length() == 0; }
    uint64_t size() const { return length(); }
    bool empty() const { return isEmpty(); }

protected:
    /// A new tuple.
    static Any createInstance(std::initializer_list<Any> items);
};

template <class... Ts>
class I_Tuple : public virtual I_Tuple_Generic {
    ZELK_TYPED_HANDLE(I_Tuple, I_Tuple_Generic, Ts...)

    /// A new tuple.
    explicit I_Tuple(Ts const&... items)
        requires(sizeof...(Ts) > 0)
        : Any(createInstance({items...}))
    {}
};

} // namespace zelk
