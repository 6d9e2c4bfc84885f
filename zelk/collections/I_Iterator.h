#pragma once

#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/I_Iterable.h"

namespace zelk {

/// Hands out the elements of an iterable, one at a time. It is an iterable itself, of the elements that are left.
class WSHARED_API I_Iterator_Generic : public virtual I_RuntimeOnly, public virtual I_Iterable_Generic {
    ZELK_GENERIC_HANDLE(I_Iterator_Generic, .bit = CastBit::I_Iterator, .fits = internal::elements_fit,
                        .typed_casts = true)

    static inline constinit meta_method<Any> const $next{"next"};

    /// The next element, or `StopIteration` when there is none.
    Result<Any> next() const;
};

template <class T>
class I_Iterator : public virtual I_Iterable<T>, public virtual I_Iterator_Generic {
    ZELK_TYPED_HANDLE(I_Iterator, I_Iterator_Generic, T)

    Result<T> next() const { return internal::result_cast<T>(I_Iterator_Generic::next()); }
};

} // namespace zelk
