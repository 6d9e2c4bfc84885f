#pragma once

#include "zelk/core/Any.h"

// The objects that carry nothing but their identity.

namespace zelk::internal {

WSHARED_API extern object_value* const g_value_boolean_false;
WSHARED_API extern object_value* const g_value_boolean_true;
WSHARED_API extern object_value* const g_value_none;
WSHARED_API extern object_value* const g_value_undefined;

/// Whether `value` is the object true itself, which is how a predicate says yes.
inline bool is_true(Any const& value) noexcept
{
    return object_of(value) == g_value_boolean_true;
}

} // namespace zelk::internal
