#pragma once

#include "zelk/callables/conversion.h"
#include "zelk/objects/call.h"

#include <new>

// Wraps native functions as callable objects. All that is compiled for a native signature is one table of descriptors
// and one thunk; counting, defaults, packing and conversion are compiled once, in the closure object.

namespace zelk::internal {

/// What a closure knows about the type of its target.
struct native_signature {
    enum class Target : uint8_t { FUNCTION, HANDLE_MEMBER, OTHER };

    Target target;
    /// The result's handle class, then each parameter's.
    std::span<type_descriptor const* const> types;
    /// Calls the target with arguments that are already of those classes.
    Any (*invoke)(void const* target, Any const* const* arguments);
    size_t size;
    /// Both are null for a target that is copied byte by byte.
    void (*copy)(void* to, void const* from);
    void (*destroy)(void* target) noexcept;
};

/// A new closure over a copy of `target`.
WSHARED_API Any make_closure_object(native_signature const& signature, void const* target);

/// `value` as an argument for a parameter of that handle class: its cast, else that of its prototype, else its
/// coercion. False when it fails, with an Error in `result`: the argument if that is one, else a BadArgument.
WSHARED_API bool convert_argument(type_descriptor const& parameter, Any const& value, Any& result);

template <class T>
using conversion_of = conversion<std::remove_cvref_t<T>>;

/// The handle class that a native result is reported as.
template <class R>
struct reported_result {
    using type = typename conversion<R>::handle;
};
template <>
struct reported_result<void> {
    using type = None;
};
template <class T>
struct reported_result<Result<T>> {
    using type = T;
};

template <class T>
T const& native_argument(borrowed<T>&& view) noexcept
{
    return *view;
}

template <class T>
T&& native_argument(T&& value) noexcept
{
    return static_cast<T&&>(value);
}

template <class F, class R, class Indexes, class... Parameters>
struct thunk;

template <class F, class R, size_t... Index, class... Parameters>
struct thunk<F, R, std::index_sequence<Index...>, Parameters...> {
    static_assert(sizeof...(Parameters) <= MAX_ARGUMENTS);
    static_assert(alignof(F) <= alignof(void*));

    static constexpr type_descriptor const* types[] = {&reported_result<std::remove_cvref_t<R>>::type::descriptor,
                                                       &conversion_of<Parameters>::handle::descriptor...};

    template <class Self, class... Rest>
    static R call_member(F member, Self&& self, Rest&&... rest)
    {
        if constexpr (handle<std::remove_cvref_t<Self>>)
            return (self.*member)(static_cast<Rest&&>(rest)...);
        else
            return ((*self).*member)(static_cast<Rest&&>(rest)...);
    }

    template <class... Values>
    static Any call(F const& target, Values&&... values)
    {
        if constexpr (std::is_member_pointer_v<F> && std::is_void_v<R>)
            return call_member(target, static_cast<Values&&>(values)...), Any();
        else if constexpr (std::is_member_pointer_v<F>)
            return conversion_of<R>::to(call_member(target, static_cast<Values&&>(values)...));
        else if constexpr (std::is_void_v<R>)
            return target(static_cast<Values&&>(values)...), Any();
        else
            return conversion_of<R>::to(target(static_cast<Values&&>(values)...));
    }

    static Any invoke(void const* target, [[maybe_unused]] Any const* const* arguments)
    {
        return call(*static_cast<F const*>(target),
                    native_argument(conversion_of<Parameters>::from(*arguments[Index]))...);
    }

    static consteval native_signature describe()
    {
        native_signature made{native_signature::Target::OTHER, types, invoke, sizeof(F), nullptr, nullptr};
        if constexpr (std::is_pointer_v<F>)
            made.target = native_signature::Target::FUNCTION;
        if constexpr (!std::is_trivially_copyable_v<F>) {
            made.copy = [](void* to, void const* from) { ::new (to) F(*static_cast<F const*>(from)); };
            made.destroy = [](void* target) noexcept { static_cast<F*>(target)->~F(); };
        }
        return made;
    }
};

template <class F, class R, class... Parameters>
using thunk_of = thunk<F, R, std::index_sequence_for<Parameters...>, Parameters...>;

template <class F, class R, class C, class... Parameters>
consteval native_signature describe_member()
{
    native_signature made = thunk_of<F, R, C, Parameters...>::describe();
    if (handle<C>)
        made.target = native_signature::Target::HANDLE_MEMBER;
    return made;
}

template <class F, class R, class C, bool NoExcept, class... Parameters>
consteval native_signature describe_functor(R (C::*)(Parameters...) const noexcept(NoExcept))
{
    return thunk_of<F, R, Parameters...>::describe();
}

/// The signature of a function pointer, of a pointer to a member function, or of a functor with one const call
/// operator.
template <class F>
inline constexpr native_signature signature_of = describe_functor<F>(&F::operator());

template <class R, bool NoExcept, class... Parameters>
inline constexpr native_signature signature_of<R (*)(Parameters...) noexcept(NoExcept)> =
    thunk_of<R (*)(Parameters...) noexcept(NoExcept), R, Parameters...>::describe();

template <class R, class C, bool NoExcept, class... Parameters>
inline constexpr native_signature signature_of<R (C::*)(Parameters...) const noexcept(NoExcept)> =
    describe_member<R (C::*)(Parameters...) const noexcept(NoExcept), R, C, Parameters...>();

template <class R, class C, bool NoExcept, class... Parameters>
inline constexpr native_signature signature_of<R (C::*)(Parameters...) noexcept(NoExcept)> =
    describe_member<R (C::*)(Parameters...) noexcept(NoExcept), R, C, Parameters...>();

/// What `make_closure` takes.
template <class F>
concept native_function = !handle<F> && (std::is_function_v<std::remove_pointer_t<F>> ||
                                         std::is_member_function_pointer_v<F> || requires { &F::operator(); });

/// A new callable object over a native function. Every type that it takes or returns needs a `conversion`; the member
/// functions of a handle must be const. A last parameter `Ellipsis<T>` gathers the remaining arguments.
template <native_function F>
Any make_closure(F function)
{
    return make_closure_object(signature_of<F>, &function);
}

/// A native function or a callable, as a parameter of compiled code. It serves only within the expression that makes
/// it.
class WSHARED_API function_argument {
public:
    template <native_function F>
    function_argument(F const& function) noexcept : _signature(&signature_of<F>), _target(&function)
    {}

    template <class R, bool NoExcept, class... Parameters>
    function_argument(R (&function)(Parameters...) noexcept(NoExcept)) noexcept
        : _signature(&signature_of<R (*)(Parameters...) noexcept(NoExcept)>), _target(&_function),
          _function(reinterpret_cast<void (*)()>(&function))
    {}

    template <handle T>
    function_argument(T const& callable) noexcept : _target(static_cast<Any const*>(&callable))
    {}

    function_argument(function_argument const&) = delete;

    /// The callable itself, or a new closure over the native function.
    Any callable() const;

private:
    native_signature const* _signature = nullptr;
    void const* _target;
    void (*_function)() = nullptr;
};

} // namespace zelk::internal
