#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/collections/I_Tuple.h"

#include <initializer_list>
#include <tuple>

namespace zelk {

/// A sequence whose length is fixed when it is made, with a type for each place. It has no changing operation.
///
/// The class "Tuple<...>" takes any number of type parameters. Tuple<T1, ..., Tn> holds the tuples of n items whose
/// item i is of Ti, and is immutable when every Ti is; calling it makes a tuple of its arguments, unchecked.
/// `Tuple_Generic::cast` and its Type go on to a prototype; the cast and the Type of a typed tuple take only a tuple
/// itself.
class WSHARED_API Tuple_Generic : public virtual I_Cloneable, public virtual I_Tuple_Generic {
    ZELK_GENERIC_HANDLE(Tuple_Generic, .kinds = {ObjectType::TUPLE}, .fits = internal::positions_fit,
                        .typed_prototype = false)

    static inline constinit meta_method<Tuple_Generic> const $make{"make"};

    /// A new tuple of the items of `source`. A value that cannot be collected gives the Error of the collection.
    static Result<Tuple_Generic> make(I_Iterable<Any> const& source);

protected:
    static Any create(std::initializer_list<Any> items);
};

template <class... Ts>
class Tuple : public virtual I_Tuple<Ts...>, public Tuple_Generic {
    ZELK_TYPED_HANDLE(Tuple, Tuple_Generic, Ts...)

    explicit Tuple(Ts const&... items) : Any(create({items...})) {}

    /// Item `N`, as the handle of its place. Throws `bad_option_access` for an item that is not of that type.
    template <size_t N>
    auto at() const
    {
        using Item = std::tuple_element_t<N, std::tuple<Ts...>>;
        Any const item = I_Sequence_Generic::at(static_cast<int64_t>(N)).unwrap();
        return internal::unchecked_cast<Option<Item>>(internal::cast_value(Item::descriptor, item)).unwrap();
    }
};

} // namespace zelk
