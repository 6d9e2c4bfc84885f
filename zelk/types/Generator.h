#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/collections/I_Iterator.h"

namespace zelk {

/// An iterator over the results of a function. The first Error that the function gives ends it: that Error is handed
/// out once, and StopIteration ever after. The function runs under no lock, on the thread that asks.
class WSHARED_API Generator_Generic : public virtual I_Iterator_Generic {
    ZELK_GENERIC_HANDLE(Generator_Generic, .bit = CastBit::Generator, .fits = internal::elements_fit)

    static inline constinit meta_field<I_Callable_Generic> const $_func{"_func", 0};
    static inline constinit meta_method<Generator_Generic> const $make{"make"};

    /// A generator of the result type of `function`, which takes no arguments.
    static Generator_Generic make(I_Callable_Generic const& function);
};

template <class T>
class Generator : public virtual I_Iterator<T>, public Generator_Generic {
    ZELK_TYPED_HANDLE(Generator, Generator_Generic, T)
};

namespace internal {

/// A generator of `elementsType`, whatever result `next` declares.
WSHARED_API Generator_Generic make_generator(Type const& elementsType, I_Callable_Generic const& next);

} // namespace internal
} // namespace zelk
