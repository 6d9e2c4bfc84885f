#pragma once

#include "zelk/core/Union.h"

// Reading and writing an instance's field by its slot, through computed values and weak references only. These are
// the checked forms: a write refuses a frozen object, checks or coerces the value against the field's type, and tells
// the watchers. Declared here, below the handles that store into their own fields (an Error its message), and defined
// with the accesses by name in modules/field_access.cpp, so that the two need each other without a circle.

namespace zelk::internal {

/// What slot `index` holds, a placeholder loaded; an Error for a value that is no instance or an index past its slots.
WSHARED_API Any field_value_by_index_impl(Any const& object, uint32_t index);
/// A write answers the field's previous value, or None where that is an Error or a computed value.
WSHARED_API Result<None> set_field_value_by_index_impl(Any const& object, uint32_t index, Any value);

} // namespace zelk::internal
