#include "zelk/definitions/property_builder.h"

#include "zelk/classes/Property.h"
#include "zelk/logging/log.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/values/letter_case.h"

namespace zelk::internal {
namespace {

/// An accessor that takes `count` arguments with its object.
Any accessor(function_argument const& function, size_t count, char const* complaint)
{
    Any made = function.callable();
    if (auto* callable = object_if<object_value_callable>(made)) {
        if (callable->required_parameter_count() > count)
            log_assert_error(complaint);
        if (callable->parameter_count() == static_cast<int32_t>(count) - 1)
            callable->set_independent(true);
    }
    return made;
}

/// "set" and the property's name with its first letter in upper case; the rest stays as it is, so "maxValue" gives
/// "setMaxValue".
String setter_name(std::string_view name)
{
    std::string_view rest = name;
    if (!take_code_point(rest))
        return result_text("set" + std::string(name));
    auto const first = name.substr(0, name.size() - rest.size());
    return result_text("set" + map_case(first, to_upper_case, to_upper_case) + std::string(rest));
}

void complete_setter(object_value_callable& setter, member_key property)
{
    using Attribute = object_value_callable::Attribute;
    if (!setter.name().isEmpty())
        return;
    setter.rename(setter_name(property.dataUtf8()));
    if (!object_of(setter.attribute(Attribute::SIGNATURE)))
        setter.set_attribute(Attribute::SIGNATURE, setter.is_independent() ? "value" : "self, value");
}

} // namespace

property_builder::property_builder(meta_property_untyped name, type_descriptor const& valueType) noexcept
    : member_builder(name), _valueType(&valueType)
{}

property_builder::property_builder(property_builder const&) = default;

property_builder::property_builder(property_builder&& other) noexcept
    : member_builder(std::move(other)), _valueType(other._valueType), _getter(std::move(other._getter)),
      _setter(std::move(other._setter))
{}

property_builder& property_builder::operator=(property_builder const& other)
{
    if (this != &other) {
        member_builder_base::operator=(other);
        _valueType = other._valueType;
        _getter = other._getter;
        _setter = other._setter;
    }
    return *this;
}

property_builder& property_builder::operator=(property_builder&& other)
{
    if (this != &other) {
        member_builder_base::operator=(std::move(other));
        std::swap(_valueType, other._valueType);
        std::swap(_getter, other._getter);
        std::swap(_setter, other._setter);
    }
    return *this;
}
property_builder::~property_builder() = default;

property_builder& property_builder::getter(function_argument const& function)
{
    _getter = accessor(function, 1, "[property_builder::getter] Too many parameters in the getter function.");
    return *this;
}

property_builder& property_builder::setter(function_argument const& function)
{
    _setter = accessor(function, 2, "[property_builder::setter] Too many parameters in the setter function.");
    return *this;
}

property_builder& property_builder::reads(field_reference field)
{
    _getter = make_field_getter(field);
    return *this;
}

property_builder& property_builder::writes(field_reference field, char const* transaction)
{
    _setter = make_field_setter(field, transaction ? Any(transaction) : Any());
    return *this;
}

property_builder& property_builder::field(field_reference field, char const* transaction)
{
    return reads(field).writes(field, transaction);
}

property_builder& property_builder::value(Any const& constant)
{
    _getter = make_constant_callable(constant);
    return *this;
}

property_builder& property_builder::calls(meta_method_untyped method)
{
    _getter = make_method_getter(method);
    return *this;
}

Property property_builder::build() const
{
    Any const getter = object_of(_getter) ? _getter : create_abstract_function(*_valueType);
    if (auto* callable = object_if<object_value_callable>(getter); callable && callable->name().isEmpty())
        callable->rename(_name.name());
    if (auto* callable = object_if<object_value_callable>(_setter))
        complete_setter(*callable, _name);

    Property property(*borrow<I_Callable_Generic>(getter), *borrow<I_Callable_Generic>(_setter),
                      String::cast(_doc).unwrap_or({}));
    if (_importance)
        set_slot_value(property, Property::$_importance.index, *_importance);
    set_slot_value(property, Property::$_annotations.index, copied_annotations());
    return property;
}

Any property_builder::entry_item() const
{
    return make_tuple_of({_name.name(), build()});
}

String property_builder::name() const
{
    return _name.name();
}

void register_property(char const* path, property_builder const& property)
{
    register_property(path, property.name(), property.build());
}

} // namespace zelk::internal
