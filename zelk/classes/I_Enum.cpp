#include "zelk/classes/I_Enum.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_enum_value.h"

namespace zelk {

using namespace internal;

namespace {

Option<I_Enum> try_from(Any const& value, Class<I_Enum> const& type)
{
    if (auto const number = Integer::cast(value))
        return I_Enum::tryFromValue(number.unwrap().value(), type);
    auto const name = String::cast(value);
    return name ? I_Enum::tryFromName(name.unwrap(), type) : Option<I_Enum>();
}

String name_of(I_Enum const& self)
{
    return self.name();
}

} // namespace

Class<I_Enum> const& I_Enum::getClass()
{
    return describe_once<I_Enum>([](class_builder& type) {
        type.extends<Integer, I_HasName>()
            .abstract()
            .doc("Interface for enum values.")
            .methods_abstract(abstract_method(Any::$__init__, "( value: Integer | String ) -> I_Enum").independent())
            .methods(method($tryFromValue, finds_nothing<I_Enum, Integer>, "value")
                         .independent()
                         .doc("Try to find an enum constant by its value."),
                     method($tryFromName, finds_nothing<I_Enum, String>, "name")
                         .independent()
                         .doc("Try to find an enum constant by its name."))
            .override_methods<Integer>(method($clone, same_value<I_Enum>), method($deepClone, same_value<I_Enum>),
                                       method(Any::$__tryFrom__, try_from).independent())
            .override_properties<I_HasName>(property($$name, name_of))
            .properties(
                property($$labels, not_implemented<I_Sequence<String>>).doc("Display labels of the enum values."),
                property($$names, not_implemented<I_Sequence<String>>).doc("Names of the enum values."),
                property($$values, not_implemented<I_Sequence<I_Enum>>).doc("Values of the enum."));
    });
}

Option<I_Enum> I_Enum::tryFromName(String const& name, Class<I_Enum> const& type)
{
    return try_enum_lookup<I_Enum>(object_as<object_value_class>(type), $tryFromName, name);
}

Option<I_Enum> I_Enum::tryFromValue(int64_t value, Class<I_Enum> const& type)
{
    return try_enum_lookup<I_Enum>(object_as<object_value_class>(type), $tryFromValue, value);
}

I_Sequence<String> I_Enum::labels(Class<I_Enum> const& type)
{
    return enum_list(object_as<object_value_class>(type), $$labels);
}

I_Sequence<String> I_Enum::names(Class<I_Enum> const& type)
{
    return enum_list(object_as<object_value_class>(type), $$names);
}

I_Sequence<I_Enum> I_Enum::values(Class<I_Enum> const& type)
{
    return enum_list(object_as<object_value_class>(type), $$values);
}

bool internal::is_enum_value(Any const& value)
{
    return object_value_enum_value::of(value) != nullptr;
}

bool internal::is_enum_value_with(Any const& value, CastBit bit)
{
    auto const* constant = object_value_enum_value::of(value);
    return constant && constant->own_class() && constant->own_class()->carries(bit);
}

} // namespace zelk
