#pragma once

#include "zelk/core/Any.h"

// The objects that carry nothing but their identity.

namespace zelk::internal {

WSHARED_API extern object_value* const g_value_boolean_false;
WSHARED_API extern object_value* const g_value_boolean_true;
WSHARED_API extern object_value* const g_value_none;
WSHARED_API extern object_value* const g_value_undefined;

// The shared values that a kind also makes for its common case. Each is one object of its kind's class.
WSHARED_API extern object_value* const g_value_byte_array_empty;
WSHARED_API extern object_value* const g_value_float_zero;
WSHARED_API extern object_value* const g_value_integer_zero;
WSHARED_API extern object_value* const g_value_string_empty;
/// Made with no items. It can be swapped only with another empty tuple, which exchanges nothing.
WSHARED_API extern object_value* const g_value_tuple_empty;
WSHARED_API extern object_value* const g_value_weak_ref_empty;

/// Whether `value` is the object true itself, which is how a predicate says yes.
inline bool is_true(Any const& value) noexcept
{
    return object_of(value) == g_value_boolean_true;
}

} // namespace zelk::internal
