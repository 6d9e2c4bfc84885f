#pragma once

#include "zelk/core/Any.h"

// The way into everything that can be called. Nothing here throws: a failure is an Error in the result.

namespace zelk::internal {

/// The most arguments that a call takes.
inline constexpr size_t MAX_ARGUMENTS = 12;

/// The borrowed arguments of a call.
class Arguments {
public:
    constexpr Arguments() noexcept = default;
    constexpr Arguments(Any const* const* first, size_t count) noexcept : _pointers(first, count) {}
    constexpr Arguments(std::span<Any const* const> pointers) noexcept : _pointers(pointers) {}

    size_t size() const noexcept { return _pointers.size(); }
    Any const& operator[](size_t index) const noexcept { return *_pointers[index]; }
    /// All but the first `count`.
    Arguments after(size_t count) const noexcept { return _pointers.subspan(count); }
    std::span<Any const* const> pointers() const noexcept { return _pointers; }

private:
    std::span<Any const* const> _pointers;
};

/// Calls a callable object, constructs an instance of a class, or calls the method "call" of an instance.
WSHARED_API Any call_value(Any const& callee, Arguments arguments) noexcept;

/// Calls `callee` with `first` in front of the arguments. It allocates nothing.
WSHARED_API Any call_with_first(Any const& callee, Any const& first, Arguments arguments) noexcept;

/// Calls a member of `self`: with `self` in front of the arguments, unless the member is independent.
WSHARED_API Any call_member(Any const& member, Any const& self, Arguments arguments) noexcept;

/// Calls `callee` with the arguments, or answers its "Too many arguments." Error for more than twelve.
WSHARED_API Any call_with_argument_list(Any const& callee, Arguments arguments) noexcept;

/// Calls `callee` with the values of a vector.
WSHARED_API Any call_with_values(Any const& callee, std::span<Any const> values) noexcept;

/// What calling a class does: instantiates a generic class, or constructs an instance.
Any call_class(object_value_class& type, Arguments arguments);

/// A handle as it is, and the `Any` of a native value.
template <class T>
decltype(auto) as_argument(T const& value)
{
    if constexpr (handle<T>)
        return static_cast<Any const&>(value);
    else
        return Any(value);
}

/// Holds pointers to its arguments, so it serves only within the expression that makes it.
template <size_t N>
class argument_array {
public:
    template <class... Values>
    explicit argument_array(Values const&... values) noexcept : _pointers{&values...}
    {}
    operator Arguments() const noexcept { return {_pointers, N}; }

private:
    Any const* _pointers[N + 1];
};

template <class... Values>
argument_array(Values const&...) -> argument_array<sizeof...(Values)>;

/// `call_value` with handles and native values.
template <class... Values>
Any call_with(Any const& callee, Values const&... values)
{
    return call_value(callee, argument_array(as_argument(values)...));
}

} // namespace zelk::internal
