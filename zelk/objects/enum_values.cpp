/*
 * Finds or makes the values of an enum class from numbers, texts and values that wrap them.
 * `enum_cast` and `flags_cast` share one walk, which puts each object it reaches to
 * `enum_value_for`; they differ only in the mode they pass. Numbered values are integer objects
 * that know their class, while values of string enums are instances with a value and a label slot.
 */
#include "zelk/objects/enum_values.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/type_masks.h"

namespace zelk::internal {
namespace {

Any cast_to_enum(Any const& value, Any const& type, EnumValues values)
{
    object_walk walk(value);
    // The test comes before the first advance, so that `value` itself is tried before what it
    // wraps, and the first match ends the walk.
    do {
        if (Any found = enum_value_for(*walk, object_as<object_value_class>(type), values); object_of(found))
            return found;
    } while (walk.advance());
    return {};
}

} // namespace

Any make_enum_instance(object_value_class& type, int64_t number)
{
    if (Any const* constant = type.enum_items().find(number))
        return *constant;
    // Not added to the class's items: with constants 1 and 2, asking twice for 3 makes two
    // separate objects, while 1 gives the listed one.
    return adopt(new object_value_enum_value(type, number, {}, {}));
}

Any make_enum_instance(Class_Generic const& type, int64_t number)
{
    return make_enum_instance(object_as<object_value_class>(type), number);
}

Any make_string_enum_instance(Class_Generic const& type, String const& text)
{
    Any instance = unsafe_create_instance(object_as<object_value_class>(type));
    set_slot_value(instance, I_StringEnum::$_value.index, text);
    set_slot_value(instance, I_StringEnum::$_label.index, text);
    return instance;
}

Any make_string_enum_item(Class_Generic const& type, String const& text)
{
    if (auto constant = I_StringEnum::tryFromString(text, *borrow<Class<I_StringEnum>>(type)))
        return constant;
    return make_string_enum_instance(type, text);
}

Any enum_cast(Any const& value, Class<I_Enum> const& type)
{
    return cast_to_enum(value, type, EnumValues::LISTED_NUMBERS);
}

Any flags_cast(Any const& value, Class<I_Flags> const& type)
{
    return cast_to_enum(value, type, EnumValues::ALL_NUMBERS);
}

Type enum_type(Class<I_Enum> const& type)
{
    // The handle is captured by value because the Type keeps this test after the call has
    // returned.
    auto const isOwnValue = [type = Any(type)](Any const& value) {
        return is_value_of_enum(unwrap(value), object_as<object_value_class>(type));
    };
    return make_class_type(type, isOwnValue);
}

bool is_value_of_enum(Any const& value, object_value_class const& type)
{
    auto const* integer = object_if<object_value_integer>(value);
    // An integer must have exactly this class, compared by address, so that a plain number does
    // not pass; anything else is tested as an instance.
    return integer ? integer->own_class() == &type : is_instance_of(value, type);
}

Any enum_value_for(Any const& value, object_value_class& type, EnumValues values)
{
    if (is_value_of_enum(value, type))
        return value;
    auto const* integer = object_if<object_value_integer>(value);
    if (!integer || values == EnumValues::TEXTS)
        return {};
    // With constants 1 and 2, the number 3 becomes a new value here, but gives an empty handle
    // under `LISTED_NUMBERS`.
    if (values == EnumValues::ALL_NUMBERS)
        return make_enum_instance(type, integer->value());
    Any const* constant = type.enum_items().find(integer->value());
    return constant ? *constant : Any();
}

} // namespace zelk::internal
