#pragma once

#include "zelk/core/Union.h"

// Reading and writing the fields of an instance. A write refuses a frozen object, checks or coerces the value against
// the field's type, and tells the watchers.

namespace zelk::internal {

// By name: through computed values, weak references, magic methods and prototypes.

WSHARED_API Any field_value_of_impl(Any const& object, meta_field_untyped key);
/// A write answers the field's previous value, or None where that is an Error or a computed value.
WSHARED_API Result<None> set_field_value_impl(Any const& object, meta_field_untyped key, Any value);
/// The same write, answering the previous value whatever it is, or the Error.
WSHARED_API Any exchange_field_value_impl(Any const& object, meta_field_untyped key, Any const& value);

// By name, raw: through prototypes only, without the class's hooks.

WSHARED_API Any raw_field_value_impl(Any const& object, meta_field_untyped key);
WSHARED_API Result<None> raw_set_field_value_impl(Any const& object, meta_field_untyped key, Any value);
WSHARED_API Any raw_exchange_field_value_impl(Any const& object, meta_field_untyped key, Any const& value);

// By slot: zelk/objects/field_slots.h.

} // namespace zelk::internal

namespace zelk {

/// Copies every field of the instance `source` into the instance `destination`, as it is stored: placeholders stay
/// unloaded, and neither the frozen flag nor a field's type is tested, nor is anyone told. The destination's class is
/// the source's or one of its ancestors, which then receives the fields that it has.
WSHARED_API Result<None> raw_copy_fields(Any const& source, Any const& destination);

} // namespace zelk
