/*
 * Holds the parts of the value classes that need no template: conversion on construction,
 * ordering, and making and reading instances through their slots. `integer_in_slot` builds on
 * `loaded_slot_value`, so both see external fields loaded.
 */
#include "zelk/values/value_class.h"

#include "zelk/modules/coerce.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_walk.h"

namespace zelk::internal {

Any default_or_converted(std::string_view name, Any const& initial, function_argument const& convert)
{
    return merge_overloads(result_text(name), make_closure([initial] { return initial; }), convert.callable());
}

// A value already of the class is returned before any conversion is tried.
Any convert_or_refuse(type_descriptor const& handle, Any const& source)
{
    if (Any found; try_cast(handle, source, found))
        return found;
    if (auto const converted = try_convert_to(source, share<Class_Generic>(class_object_of(handle))))
        return *converted;
    return Error::invalidArgument(source);
}

Ordering ordering_of(std::partial_ordering order)
{
    // This test must come first: an unordered result is neither above nor below 0, so the
    // subtraction would give 0, the sign for equal.
    if (order == std::partial_ordering::unordered)
        return Ordering::UNORDERED;
    return Ordering::fromSign((order > 0) - (order < 0));
}

Ordering identity_order(Any const& a, Any const& b)
{
    return Ordering::fromSign(address_order(unwrap(a), unwrap(b)));
}

// The values fill the slots from 0 upwards, so their order must be that of the class's fields.
Any make_value_instance(type_descriptor const& handle, std::initializer_list<Any> fields)
{
    Any instance = unsafe_create_instance(handle);
    uint32_t index = 0;
    for (Any const& value : fields)
        object_as<object_value_instance>(instance).slot_unsafe(index++) = value;
    return instance;
}

// The value must hold an object, since it is dereferenced without a test.
Any immortal(Any value) noexcept
{
    object_of(value)->make_immortal();
    return value;
}

Any loaded_slot_value(Any const& instance, uint32_t index)
{
    Any value = slot_value(instance, index);
    return is_kind(value, ObjectType::EXTERNAL) ? field_value_by_index_impl(instance, index) : value;
}

int64_t integer_in_slot(Any const& instance, uint32_t index)
{
    Any const value = loaded_slot_value(instance, index);
    auto const* integer = object_if<object_value_integer>(value);
    // A stored 0 and a slot without an integer look the same to the caller.
    return integer ? integer->value() : 0;
}

} // namespace zelk::internal
