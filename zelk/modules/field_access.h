#pragma once

#include "zelk/core/Union.h"

// Reading and writing the fields of an instance. A write refuses a frozen object, checks or coerces the value against
// the field's type, and tells the watchers.

namespace zelk::internal {

// By name: through computed values, weak references, magic methods and prototypes.

WSHARED_API Any field_value_of_impl(Any const& object, meta_field_untyped key);
WSHARED_API Result<None> set_field_value_impl(Any const& object, meta_field_untyped key, Any value);

// By name, raw: through prototypes only, without the class's hooks.

WSHARED_API Any raw_field_value_impl(Any const& object, meta_field_untyped key);
WSHARED_API Result<None> raw_set_field_value_impl(Any const& object, meta_field_untyped key, Any value);

// By slot: through computed values and weak references only.

WSHARED_API Any field_value_by_index_impl(Any const& object, uint32_t index);
WSHARED_API Result<None> set_field_value_by_index_impl(Any const& object, uint32_t index, Any value);

} // namespace zelk::internal
