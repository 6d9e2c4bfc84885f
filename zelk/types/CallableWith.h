#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/types/callable_with_type.h"

namespace zelk {
namespace internal {

template <class R, class... Args>
Type make_callable_with_type()
{
    return create_callable_with_type(R::getType(), List<Type>{Args::getType()...});
}

template <class R, class... Args>
bool is_callable_with(Any const& value);

} // namespace internal

template <class F>
class CallableWith;

/// A handle on a callable whose signature takes `Args` and answers `R`: `CallableWith<Boolean(LogRecord)>`. It holds
/// what `I_Callable<R>` holds and what its Type, made once, matches.
template <class R, class... Args>
class CallableWith<R(Args...)> : public virtual I_Callable<R> {
    ZELK_SUBSET_HANDLE_OF(CallableWith, (internal::descriptors_of<R, Args...>()),
                          .test = internal::is_callable_with<R, Args...>,
                          .make_type = internal::make_callable_with_type<R, Args...>)

    /// A new closure over a native function that can be called with `Args`.
    template <internal::native_function F>
        requires std::invocable<F const&, Args const&...>
    CallableWith(F function) : Any(internal::make_closure(std::move(function)))
    {}
};

template <class R, class... Args>
bool internal::is_callable_with(Any const& value)
{
    return holds(I_Callable<R>::descriptor, value) && CallableWith<R(Args...)>::getType().matches(value);
}

} // namespace zelk
