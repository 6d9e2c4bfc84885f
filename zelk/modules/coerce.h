#pragma once

#include "zelk/core/Union.h"

#include <optional>

namespace zelk {

/// `value` if it is of `type`, else what the first of the type's classes that can makes of it. A difference coerces to
/// its base, whatever part that is, and answers what the whole difference admits.
WSHARED_API Result<Any> coerce(Any const& value, Type const& type);

/// A union less its None, Undefined and error classes, and with `T` for each `Computed<T>`. Any other type as it is.
WSHARED_API Type unwrapped_type(Type const& type);

namespace internal {

/// What the value's method "__tryConvertTo__" makes of it, if that is of `type`.
WSHARED_API std::optional<Any> try_convert_to(Any const& value, Class_Generic const& type);

} // namespace internal
} // namespace zelk
