#pragma once

#include "zelk/core/Any.h"

#include <stdexcept>

// The compiled steps behind `Result` and `Option`.

namespace zelk::internal {

/// Thrown when a result is asked for what it does not hold.
class WSHARED_API bad_result_access : public std::logic_error {
public:
    explicit bad_result_access(char const* typeName);
};

/// Thrown when an option without a value is unwrapped.
class WSHARED_API bad_option_access : public std::logic_error {
public:
    explicit bad_option_access(Type const& type);
    bad_option_access(Type const& type, Any const& value);
};

/// Whether `value` itself is an Error. Nothing is evaluated.
WSHARED_API bool is_error_result(Any const& value) noexcept;

/// The Error that `value` is, or that its prototypes or the target of a weak reference are, as `Error::cast` finds it;
/// a computed value is not evaluated and gives none. Otherwise an empty handle.
WSHARED_API Any error_unevaluated(Any const& value);

/// Whether `value` is a computed value that has not been evaluated.
WSHARED_API bool is_lazy_result(Any const& value) noexcept;

/// Whether `value` is an Error, or an evaluated computed value whose result is one. Nothing is waited for.
WSHARED_API bool is_lazy_error_result(Any const& value);

/// The result of `value`, which must be a computed value. It waits for it.
WSHARED_API Any result_unwrap_lazy(Any const& value);

/// The Error that `result` holds, or one that says that it holds none.
WSHARED_API Error result_error(Any const& result);
WSHARED_API Error result_error_no_error();
WSHARED_API Error result_error_cast_source(char const* typeName, Any const& source);

/// `value` as a result of `expected`: a computed value of that type unevaluated, an Error, the value that the cast
/// finds, or else the Error that says that it cannot be cast.
WSHARED_API Any result_cast(type_descriptor const& expected, Any value);

/// `result` with no computed value left in it: a value of `expected`, or an Error.
WSHARED_API Any resolve_lazy_result(type_descriptor const& expected, Any result);

/// Waits for `result` and answers its value, or throws its Error.
WSHARED_API Any unwrap_result(type_descriptor const& expected, Any result);

/// Leaves in `result` a value of `expected` or an Error, waiting for a computed value. A value moves out and leaves
/// `result` empty; an Error is thrown and stays in `result` too.
WSHARED_API Any take_result_value(type_descriptor const& expected, Any& result);

/// The value of `expected` in `option`; throws `bad_option_access` when there is none.
WSHARED_API Any unwrap_option(type_descriptor const& expected, Any const& option);

/// Any value as a `Result<T>`: the way from an untyped call or property to typed code.
template <class T>
Result<T> result_cast(Any value)
{
    return unchecked_cast<Result<T>>(result_cast(T::descriptor, std::move(value)));
}

/// The same, with a computed value waited for.
template <class T>
Result<T> result_cast_resolved(Any value)
{
    return result_cast<T>(std::move(value)).resolved();
}

/// The value of a result, which moves out of it into a handle; its Error is thrown and kept in it.
template <class T>
T result_value_or_throw(Any& result)
{
    return unchecked_cast<T>(take_result_value(T::descriptor, result));
}

} // namespace zelk::internal
