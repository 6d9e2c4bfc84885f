#pragma once

#include "zelk/callables/closure.h"
#include "zelk/callables/native_conversions.h"
#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

/// The `fits` of every callable: its result conforms to the type.
WSHARED_API bool result_fits(Any const& callable, type_arguments arguments);

} // namespace internal

/// Anything that can be called: a function, a class, or an instance with a method "call".
class WSHARED_API I_Callable_Generic : public virtual Any {
    ZELK_HANDLE(I_Callable_Generic, .kinds = {ObjectType::CALLABLE, ObjectType::CLASS}, .bit = CastBit::I_Callable,
                .fits = internal::result_fits)

    static inline constinit meta_method<Any> const $call{"call"};
    static inline constinit meta_property<Boolean> const $$isIndependent{"isIndependent"};
    static inline constinit meta_property<Integer> const $$parameterCount{"parameterCount"};
    static inline constinit meta_property<Type> const $$resultType{"resultType"};
    static inline constinit meta_property<Signature> const $$signature{"signature"};

    /// A new closure over a native function; see `make_closure`.
    template <internal::native_function F>
    I_Callable_Generic(F function) : Any(internal::make_closure(std::move(function)))
    {}

    /// Calls with handles and native values. Every failure of the call is an Error in the result.
    template <class... Values>
    Any operator()(Values const&... values) const
    {
        return internal::call_with(*this, values...);
    }

    /// Whether, as a member, it is called without its object.
    bool isIndependent() const;
    /// Negative when the callable cannot say.
    int32_t parameterCount() const;
    Type resultType() const;
    /// That of a callable object may throw, once, the Error of a declared signature that disagrees with its function.
    /// Another value without a readable property "signature" gives one of `resultType()` and no parameters.
    Signature signature() const;

    /// A callable that passes `self` as the first argument; this one itself if it is independent.
    I_Callable_Generic bindInstance(Any const& self) const;
};

template <class R>
class I_Callable : public virtual I_Callable_Generic {
    ZELK_TYPED_HANDLE(I_Callable, I_Callable_Generic, R)

    template <internal::native_function F>
    I_Callable(F function) : Any(internal::make_closure(std::move(function)))
    {}

    template <class... Values>
    Result<R> operator()(Values const&... values) const
    {
        return internal::result_cast<R>(internal::call_with(*this, values...));
    }
};

} // namespace zelk
