#pragma once

#include "zelk/core/Union.h"

#include <utility>

namespace zelk {

/// The property that a read on `object` would use: its own, what its class's "__property__" gives (None too), its
/// class's, or that of its prototype.
WSHARED_API Option<Property> property_of(Any const& object, meta_property_untyped key);

/// The property that the class of `object` or of one of its prototypes declares. No dynamic property, magic method,
/// computed value or weak reference counts.
WSHARED_API Option<Property> raw_property_of(Any const& object, meta_property_untyped key);

/// The dynamic property of `object`, of what it stands for, or what its class's "__ownProperty__" gives.
WSHARED_API Option<Property> own_property_of(Any const& object, meta_property_untyped key);

/// The dynamic property of `object` itself.
WSHARED_API Option<Property> raw_own_property_of(Any const& object, meta_property_untyped key);

/// A new map of the dynamic properties of `object` or of what it stands for, or the map that its class's
/// "__ownProperties__" gives.
WSHARED_API HashMap<String, Property> own_properties_of(Any const& object);

/// A new map of the dynamic properties of `object` itself.
WSHARED_API HashMap<String, Property> raw_own_properties_of(Any const& object);

/// Gives `object`, or what it stands for, a dynamic property in place of any of that name, and tells its watchers; an
/// instance's "__insertProperty__" decides instead. A frozen object, an empty name, a getter that takes more than the
/// object and a setter that takes other than the object and the value are refused.
WSHARED_API Result<None> insert_property(Any const& object, meta_property_untyped key, Property const& property);

/// `insert_property` on the object itself, without its class's hook.
WSHARED_API Result<None> raw_insert_property(Any const& object, meta_property_untyped key, Property const& property);

/// The same under the name that the pair gives.
WSHARED_API Result<None> insert_property(Any const& object, std::pair<String, Property> const& named);
WSHARED_API Result<None> raw_insert_property(Any const& object, std::pair<String, Property> const& named);

/// Inserts a read-only property that holds nothing, and answers it.
WSHARED_API Result<Property> insert_property(Any const& object, meta_property_untyped key);
WSHARED_API Result<Property> raw_insert_property(Any const& object, meta_property_untyped key);

/// Inserts a read-only property that holds `value`, and answers it.
WSHARED_API Result<Property> insert_property_value(Any const& object, meta_property_untyped key, Any const& value);

/// `insert_property_value` on the object itself, without its class's hook.
WSHARED_API Result<Property> raw_insert_property_value(Any const& object, meta_property_untyped key, Any const& value);

/// Removes the dynamic property of `object`, or of what it stands for, and tells its watchers; an instance's
/// "__removeProperty__" decides instead.
WSHARED_API Result<Boolean> remove_property(Any const& object, meta_property_untyped key);

/// `remove_property` on the object itself, without its class's hook. False for a frozen object.
WSHARED_API bool raw_remove_property(Any const& object, meta_property_untyped key);

/// What the property that `property_of` finds gives `object`; without one, "A property '{}' not found in '{}'.".
WSHARED_API Result<Any> property_value_of(Any const& object, meta_property_untyped key);

/// What the property that `type` defines gives `object`.
WSHARED_API Result<Any> property_value_of(Class_Generic const& type, Any const& object, meta_property_untyped key);

/// What a read of the property gives, with `object` as the receiver wherever along the way the property is found; None
/// where there is no property, and in place of nothing from a getter. A class's "__property__" is final here too.
WSHARED_API Option<Result<Any>> try_property_value_of(Any const& object, meta_property_untyped key);

/// What the getter that `type` declares for the key gives `object`; None without one.
WSHARED_API Option<Result<Any>> try_property_value_of(Class_Generic const& type, Any const& object,
                                                      meta_property_untyped key);

/// `try_property_value_of` with only the getters that the classes of `object` and its prototypes declare.
WSHARED_API Option<Result<Any>> try_raw_property_value_of(Any const& object, meta_property_untyped key);

/// What the getter that the class of `object`, or of one of its prototypes, declares answers for the object at which
/// it was found. No dynamic property, magic method, computed value or weak reference counts.
WSHARED_API Any raw_property_value_of(Any const& object, meta_property_untyped key);

/// Sets the property as `Any::setPropertyValue` does: through a dynamic property, the class's hooks, its setter or the
/// prototype.
WSHARED_API Result<None> set_property_value(Any const& object, meta_property_untyped key, Any const& value);

/// Sets through the setter that the class of `object` declares; without one, the full set on its prototype.
WSHARED_API Result<None> raw_set_property_value(Any const& object, meta_property_untyped key, Any const& value);

namespace internal {

// The bodies of `Any::propertyValue` and `Any::setPropertyValue`.

WSHARED_API Any property_value_of_impl(Any const& object, meta_property_untyped key);

/// The getter that the described class of the instance `object` declares for the key, when no dynamic property and no
/// hook of the class can stand in its way; else null. It runs no code.
WSHARED_API Any const* instance_getter_of(Any const& object, meta_property_untyped key) noexcept;
/// The same; `fieldSlot` receives the fixed slot of the field that the getter only reads, or `UINT32_MAX` when the
/// getter does more.
WSHARED_API Any const* instance_getter_of(Any const& object, meta_property_untyped key, uint32_t& fieldSlot) noexcept;
WSHARED_API Result<None> set_property_value_impl(Any const& object, meta_property_untyped key, Any const& value);

/// A property by its declared key, as a result of its declared type.
template <class T>
Result<T> property_value_cast(Any const& object, meta_property<T> const& key)
{
    return result_cast<T>(object.propertyValue(key));
}

} // namespace internal
} // namespace zelk
