/*
 * Finds, reads, writes, inserts and removes properties on untyped objects. The full lookups walk
 * from the object through what it stands for and its prototypes, and at each stop ask a dynamic
 * property first, then the hooks of the class, then its declared property. The raw lookups skip
 * dynamic properties and hooks and ask the classes along the prototypes. The reading functions
 * differ in which object a getter receives: the one that holds the property or the one first
 * asked. Writing also stops at the first frozen object. Insertion and removal go through
 * `dynamic_member_access`, which `property_side` adapts to properties.
 */
#include "zelk/modules/property_access.h"

#include "zelk/callables/ConstantCallable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/Error.h"
#include "zelk/core/watching.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/dynamic_member_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/objects/shared_objects.h"

namespace zelk {

using namespace internal;

namespace {

// The counterpart of `method_side` for the same template, so both must offer the same member
// names.
struct property_side {
    using key = meta_property_untyped;
    using value = Property;
    static constexpr Magic OWN = Magic::OWN_PROPERTY;
    static constexpr Magic ALL = Magic::OWN_PROPERTIES;
    static constexpr Magic INSERT = Magic::INSERT_PROPERTY;
    static constexpr Magic REMOVE = Magic::REMOVE_PROPERTY;

    static Option<Property> own(object_value const& object, key name)
    {
        // Asks first whether there are any dynamic properties, so that an object without them is
        // spared the search by name.
        return object.has_dynamic_properties() ? object.dynamic_property(name) : Option<Property>();
    }
    static HashMap<String, Property> all(object_value const& object) { return object.dynamic_properties(); }
    static bool put(object_value& object, key name, Property const& property)
    {
        // Nothing is checked at this step: `raw_insert_property` refuses a bad name or parameter
        // count before it calls `store`.
        return object.insert_property_unsafe(name, property);
    }
    /// Unlike a method, a property that the object does not hold is not removed: the object's removal mark answers
    /// for its first removal, which removes nothing.
    static bool take(object_value& object, key name) { return own(object, name) && object.remove_property(name); }
    static void changed(Any const& object, key name) { property_changed(object, name); }
    static Result<None> raw_insert(Any const& object, key name, Property const& property)
    {
        return raw_insert_property(object, name, property);
    }
};

using properties = dynamic_member_access<property_side>;

Option<Property> own_property(Any const& object, meta_property_untyped key)
{
    return properties::raw_own(object, key);
}

// Empty both when the class has no hook and when the hook gives no property. A caller for which
// the hook's refusal is final must test `magic_of` itself, as `property_of` and
// `try_property_value_of` do.
Option<Property> hooked_property(Any const& object, meta_property_untyped key)
{
    auto const* hook = magic_of(object, Magic::PROPERTY);
    return hook ? Property::cast(call_with(*hook, object, key.name())) : Option<Property>();
}

/// What a try form answers for a value that a getter gave: nothing is the shared None object.
Any or_none(Any value)
{
    // Keeps a getter that gave nothing apart from a property that does not exist, which
    // `declared_value` reports with an empty Any.
    return object_of(value) ? std::move(value) : share(g_value_none);
}

/// What the getter that `type` declares for the key gives `receiver`; empty when it declares none.
Any declared_value(object_value_class& type, Any const& receiver, meta_property_untyped key)
{
    // A declared property without a getter counts as not declared, so the try forms search on past
    // it.
    auto const* declared = type.find_property(key);
    return declared && object_of(declared->getter) ? or_none(call_member(declared->getter, receiver, {})) : Any();
}

/// Null for a computed value and a weak reference, which leave their properties to what they stand for.
member const* class_property(Any const& object, meta_property_untyped key)
{
    return object_walk::is_indirect(object) ? nullptr : member_class_of(object).find_property(key);
}

Error error_not_found(meta_property_untyped key, Any const& object)
{
    return Error(String("The property '{}' not found for '{}'.").arg(key.name(), object));
}

Result<None> call_setter(Any const& setter, Any const& object, meta_property_untyped key, Any const& value)
{
    // An empty setter is how a read-only property shows itself. The search has already ended at
    // this property, so a writable one of the same name in a prototype is not tried.
    if (!object_of(setter))
        return Error(String("The property '{}' is read-only for '{}'.").arg(key.name(), object));
    return unchecked_cast<Result<None>>(call_member(setter, object, argument_array(value)));
}

} // namespace

Option<Property> property_of(Any const& object, meta_property_untyped key)
{
    // Returns the property without binding it to its holder, unlike `method_of`, so the caller
    // chooses which object the getter receives.
    for (object_walk walk(object); object_of(*walk);) {
        if (auto own = own_property(*walk, key))
            return own;
        // What "__property__" answers is final, None too.
        if (magic_of(*walk, Magic::PROPERTY))
            return hooked_property(*walk, key);
        if (auto const* declared = class_property(*walk, key))
            return unchecked_cast<Option<Property>>(declared->value);
        if (!walk.advance())
            break;
    }
    return {};
}

// Dynamic properties and hooks are passed over at each stop, and the walk goes on by
// `to_prototype` instead of `advance`.
Option<Property> raw_property_of(Any const& object, meta_property_untyped key)
{
    for (object_walk walk(object); object_of(*walk);) {
        if (auto const* declared = member_class_of(*walk).find_property(key))
            return unchecked_cast<Option<Property>>(declared->value);
        if (!walk.to_prototype())
            break;
    }
    return {};
}

Option<Property> own_property_of(Any const& object, meta_property_untyped key)
{
    return properties::own(object, key);
}

Option<Property> raw_own_property_of(Any const& object, meta_property_untyped key)
{
    return properties::raw_own(object, key);
}

HashMap<String, Property> own_properties_of(Any const& object)
{
    return properties::all(object);
}

HashMap<String, Property> raw_own_properties_of(Any const& object)
{
    return properties::raw_all(object);
}

Result<None> insert_property(Any const& object, meta_property_untyped key, Property const& property)
{
    return properties::insert(object, key, property);
}

Result<None> raw_insert_property(Any const& object, meta_property_untyped key, Property const& property)
{
    constexpr int32_t SETTER_PARAMETERS = 2;
    if (!object_of(object))
        return Error(String("Unable to insert property '{}' to a 'None' value.").arg(key.name()));
    // Only an empty name is refused: unlike for methods, a name that starts with "__" passes these
    // checks.
    if (key.name().isEmpty())
        return Error(String("Unable to insert an anonymous property to '{}'.").arg(object));
    // A getter is given at most the object, so counts of 0 and 1 pass and 2 is refused.
    if (property.getter().parameterCount() > 1)
        return Error(String("Too many parameters in getter of '{}'.").arg(key.name()));
    // The two parameters are the object and the new value, as `call_setter` passes them. A
    // negative count is let through: -1 and 2 are accepted, while 0, 1 and 3 are refused.
    if (auto const setter = property.setter();
        setter && setter.unwrap().parameterCount() >= 0 && setter.unwrap().parameterCount() != SETTER_PARAMETERS)
        return Error(String("Expected two parameters in setter of '{}'.").arg(key.name()));
    return properties::store(object, key, property);
}

namespace {

using insert_function = Result<None> (*)(Any const&, meta_property_untyped, Property const&);

/// Inserts, with `insert`, a read-only property that holds `value`, and answers it.
Result<Property> insert_value_with(insert_function insert, Any const& object, meta_property_untyped key,
                                   Any const& value)
{
    // The getter gives the same value at each call, and no setter is supplied, so a later write
    // through this property meets the read-only error.
    Property const property{ConstantCallable<Any>(value), String()};
    // A refused insertion returns its error from here, so the caller gets a property only if it
    // was really inserted.
    ZELK_TRY(insert(object, key, property));
    return property;
}

} // namespace

Result<Property> insert_property_value(Any const& object, meta_property_untyped key, Any const& value)
{
    // `insert_property` is overloaded, and the parameter type `insert_function` picks the overload
    // that takes a Property. A change of that signature must be made in the alias as well.
    return insert_value_with(insert_property, object, key, value);
}

Result<Property> raw_insert_property_value(Any const& object, meta_property_untyped key, Any const& value)
{
    return insert_value_with(raw_insert_property, object, key, value);
}

Result<None> insert_property(Any const& object, std::pair<String, Property> const& named)
{
    return insert_property(object, meta_property_untyped(named.first), named.second);
}

Result<None> raw_insert_property(Any const& object, std::pair<String, Property> const& named)
{
    return raw_insert_property(object, meta_property_untyped(named.first), named.second);
}

Result<Property> insert_property(Any const& object, meta_property_untyped key)
{
    // Without a given value the property holds an empty Any, so reading it gives nothing until
    // another property replaces it.
    return insert_value_with(insert_property, object, key, Any());
}

Result<Property> raw_insert_property(Any const& object, meta_property_untyped key)
{
    return insert_value_with(raw_insert_property, object, key, Any());
}

Result<Boolean> remove_property(Any const& object, meta_property_untyped key)
{
    return properties::remove(object, key);
}

bool raw_remove_property(Any const& object, meta_property_untyped key)
{
    return properties::raw_remove(object, key);
}

Any const* internal::instance_getter_of(Any const& object, meta_property_untyped key) noexcept
{
    uint32_t fieldSlot = 0;
    return instance_getter_of(object, key, fieldSlot);
}

// Finds the getter without running any code. Null means that the quick way does not apply, not
// that the property is missing: it may still be dynamic, come from a hook or belong to a
// prototype.
Any const* internal::instance_getter_of(Any const& object, meta_property_untyped key, uint32_t& fieldSlot) noexcept
{
    // Set before the first return, so the caller never reads a stale slot. Only a slotted property
    // changes it afterwards.
    fieldSlot = class_members::NO_FIELD_SLOT;
    auto const* instance = object_if<object_value_instance>(object);
    // Dynamic properties win over declared ones, so an instance that has any is left to the full
    // lookup, whatever the key.
    if (!instance || instance->has_dynamic_properties())
        return nullptr;
    auto const* members = instance->class_value().members_if_described();
    if (!members)
        return nullptr;
    // Answers before the hooks are looked at, so a slot must not hold a property whose value a
    // hook could decide.
    if (auto const* slotted = members->slotted_property(key)) [[likely]] {
        fieldSlot = slotted->field_slot;
        return &slotted->value;
    }
    // Either hook could give another value than the declared getter, and finding out would mean
    // running it.
    if (members->magic(Magic::PROPERTY_VALUE) || members->magic(Magic::PROPERTY))
        return nullptr;
    auto const* declared = members->properties.concrete.find(key);
    return declared && object_of(declared->getter) ? &declared->getter : nullptr;
}

// Each getter and hook here receives `*walk`, the object that holds the property. For A with
// prototype P, a getter found on P is called with P, whereas `property_value_of` would pass A.
Any internal::property_value_of_impl(Any const& object, meta_property_untyped key)
{
    object_walk walk(object);
    while (object_of(*walk)) {
        if (auto const own = own_property(*walk, key))
            return own.unwrap().getValue(*walk);
        // What this hook gives is returned as it is, so the search ends here even if that is
        // nothing.
        if (auto const* hook = magic_of(*walk, Magic::PROPERTY_VALUE))
            return call_with(*hook, *walk, key.name());
        // A hook that gives no property lets the search go on to the declared one, while in
        // `property_of` the same answer is final.
        if (auto const hooked = hooked_property(*walk, key))
            return hooked.unwrap().getValue(*walk);
        if (auto const* declared = class_property(*walk, key))
            return call_member(declared->getter, *walk, {});
        if (!walk.advance())
            break;
    }
    // The message refers to the place where the walk stopped, which may be a prototype and not the
    // object that was asked.
    return error_not_found(key, *walk);
}

Result<Any> property_value_of(Any const& object, meta_property_untyped key)
{
    return errors_as_values([&]() -> Any {
        auto const property = property_of(object, key);
        if (!property)
            return Error(String("A property '{}' not found in '{}'.").arg(key.name(), object));
        // Passes the object first asked, even when the property was found on a prototype or behind
        // an indirect value.
        return property.unwrap().getValue(object);
    });
}

Result<Any> property_value_of(Class_Generic const& type, Any const& object, meta_property_untyped key)
{
    return errors_as_values([&]() -> Any {
        // The given class is asked, not the class of `object`, so this can read a definition that
        // the object's own class has replaced.
        auto const property = type.definedProperty(key);
        if (!property)
            return Error(String("A property '{}' not found in '{}'.").arg(key.name(), type));
        return property.unwrap().getValue(object);
    });
}

// The outer Option tells whether there is a property, the inner Result what its getter gave. A
// getter that gives nothing yields the shared None object and not an empty Option. Getters receive
// `object` at each stop of the walk, and the PROPERTY_VALUE hook is not asked.
Option<Result<Any>> try_property_value_of(Any const& object, meta_property_untyped key)
{
    for (object_walk walk(object); object_of(*walk);) {
        if (auto const own = own_property(*walk, key))
            return unchecked_cast<Result<Any>>(or_none(own.unwrap().getValue(object)));
        if (!object_walk::is_indirect(*walk)) {
            if (magic_of(*walk, Magic::PROPERTY)) {
                auto const hooked = hooked_property(*walk, key);
                // The hook has refused the property, which is final: the declared property and the
                // prototypes are not asked.
                if (!hooked)
                    return {};
                return unchecked_cast<Result<Any>>(or_none(hooked.unwrap().getValue(object)));
            }
            // An empty value means that this class declares no readable property, so the walk goes
            // on. A getter's own None does not look like this, because `or_none` has replaced it.
            if (Any value = declared_value(member_class_of(*walk), object, key); !is_plain_none(value))
                return unchecked_cast<Result<Any>>(std::move(value));
        }
        if (!walk.advance())
            break;
    }
    return {};
}

Option<Result<Any>> try_property_value_of(Class_Generic const& type, Any const& object, meta_property_untyped key)
{
    // The empty Any of an undeclared property turns into the empty Option. Dynamic properties,
    // hooks and prototypes play no part here.
    return unchecked_cast<Option<Result<Any>>>(declared_value(object_as<object_value_class>(type), object, key));
}

// Follows the same path as `raw_property_value_of`, but gives each getter the object first asked,
// while that function passes the holder.
Option<Result<Any>> try_raw_property_value_of(Any const& object, meta_property_untyped key)
{
    for (object_walk walk(object); object_of(*walk);) {
        if (Any value = declared_value(member_class_of(*walk), object, key); !is_plain_none(value))
            return unchecked_cast<Result<Any>>(std::move(value));
        if (!walk.to_prototype())
            break;
    }
    return {};
}

Any raw_property_value_of(Any const& object, meta_property_untyped key)
{
    object_walk walk(object);
    while (object_of(*walk)) {
        if (auto const* declared = member_class_of(*walk).find_property(key))
            return call_member(declared->getter, *walk, {});
        if (!walk.to_prototype())
            break;
    }
    return error_not_found(key, *walk);
}

Result<None> set_property_value(Any const& object, meta_property_untyped key, Any const& value)
{
    return internal::set_property_value_impl(object, key, value);
}

// Passes over the dynamic properties and hooks of the object itself. If its class does not declare
// the property, the prototype is written through the full lookup, where both count again.
Result<None> raw_set_property_value(Any const& object, meta_property_untyped key, Any const& value)
{
    if (!object_of(object))
        return error_not_found(key, object);
    // Tested before the search, so a frozen object reports that it is frozen even for a property
    // that does not exist.
    if (object_of(object)->is_frozen())
        return Error::frozen();
    if (auto const* declared = member_class_of(object).find_property(key))
        return call_setter(declared->setter, object, key, value);
    Any const prototype = object_of(object)->prototype();
    // An object that is its own prototype must not go on from here: the full lookup would start at
    // the same object and run the hooks that the raw form leaves out.
    if (object_of(prototype) && object_of(prototype) != object_of(object))
        return set_property_value_impl(prototype, key, value);
    return error_not_found(key, object);
}

Result<None> internal::set_property_value_impl(Any const& object, meta_property_untyped key, Any const& value)
{
    object_walk walk(object);
    while (object_of(*walk)) {
        // Tested anew at each stop, so a frozen prototype refuses the write as well, and a frozen
        // object refuses it even if the property belongs to a prototype that is not frozen.
        if (object_of(*walk)->is_frozen())
            return Error::frozen();
        // The setter receives the object that holds the property, so a write that reaches a
        // prototype changes the prototype and creates nothing on the object first asked.
        if (auto const own = own_property(*walk, key))
            return call_setter(own.unwrap().setter(), *walk, key, value);
        // The hook takes over the whole write, and its answer, including an error, is the result.
        if (auto const* hook = magic_of(*walk, Magic::SET_PROPERTY_VALUE))
            return unchecked_cast<Result<None>>(call_with(*hook, *walk, key.name(), value));
        if (auto const hooked = hooked_property(*walk, key))
            return call_setter(hooked.unwrap().setter(), *walk, key, value);
        if (auto const* declared = class_property(*walk, key))
            return call_setter(declared->setter, *walk, key, value);
        if (!walk.advance())
            break;
    }
    return error_not_found(key, *walk);
}

} // namespace zelk
