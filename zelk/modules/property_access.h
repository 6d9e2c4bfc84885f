#pragma once

#include "zelk/core/Union.h"

namespace zelk {

/// The property that a read on `object` would use: its own, what its class's "__property__" gives, its class's, or
/// that of its prototype.
WSHARED_API Option<Property> property_of(Any const& object, meta_property_untyped key);

namespace internal {

// The bodies of `Any::propertyValue` and `Any::setPropertyValue`.

WSHARED_API Any property_value_of_impl(Any const& object, meta_property_untyped key);
WSHARED_API Result<None> set_property_value_impl(Any const& object, meta_property_untyped key, Any const& value);

/// A property by its declared key, as a result of its declared type.
template <class T>
Result<T> property_value_cast(Any const& object, meta_property<T> const& key)
{
    return result_cast<T>(object.propertyValue(key));
}

} // namespace internal
} // namespace zelk
