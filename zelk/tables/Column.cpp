#include "zelk/tables/Column.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/field_slots.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

/// A Type that is not the none object.
Option<Type> type_in(Any const& value)
{
    auto type = Type::cast(value);
    if (!type || !object_of(type.unwrap()))
        return {};
    return type;
}

/// Script construction writes the slots directly: no frozen test, no change message. Each is replaced under the
/// column's lock, as readers may look meanwhile.
void initialize(Column const& self, String const& name, Type const& type)
{
    set_slot_value(self, Column::$_name.index, name);
    set_slot_value(self, Column::$_type.index, type);
}

Any convert_to(Column const& self, Class_Generic const& target)
{
    if (is_same(target, String::getClass()))
        return self.name();
    if (is_same(target, Type::getClass()))
        return self.type();
    return UnsupportedConversion();
}

/// A column from a name, a Type, or a sequence of a name and, optionally, a Type; none from anything else.
Option<Column> try_from(Any const& value, Option<Class_Generic> const&)
{
    if (auto const name = String::cast(value))
        return Column(name.unwrap());
    if (auto const type = type_in(value))
        return Column(String(), type.unwrap());
    auto const sequence = I_Sequence_Generic::cast(value);
    if (!sequence)
        return {};
    auto const length = sequence.unwrap().length();
    if (length.is_error() || length.unwrap().value() <= 0)
        return {};
    auto const first = sequence.unwrap().at(0);
    auto const name = first.is_error() ? Option<String>() : String::cast(first.unwrap());
    if (!name)
        return {};
    if (length.unwrap().value() == 1)
        return Column(name.unwrap());
    auto const second = sequence.unwrap().at(1);
    auto const type = second.is_error() ? Option<Type>() : type_in(second.unwrap());
    return Column(name.unwrap(), type.unwrap_or(Any::getType()));
}

} // namespace

Class<Column> const& Column::getClass()
{
    return describe_once<Column>([](class_builder& type) {
        type.extends<I_HasName>()
            .module("zelk")
            .doc("Column in a table.")
            .methods(method(Any::$__init__, initialize, "self, name, type").defaults(Any::getType()),
                     method(Any::$__tryConvertTo__, convert_to, ""),
                     method(Any::$__tryFrom__, try_from, "").independent())
            .override_properties<I_HasName>(property($$name).field($_name))
            .properties(property($$type).field($_type))
            .fields($_name, $_type);
    });
}

Column::Column(String const& name) : Column(name, Any::getType()) {}

Column::Column(String const& name, Type const& type) : Any(unsafe_create_instance(descriptor))
{
    // Both values are of the fields' declared types, which the setter checks.
    (void)set_field_value_by_index_impl(*this, $_name.index, name);
    (void)set_field_value_by_index_impl(*this, $_type.index, type);
}

void Column::setType(Type const& type) const
{
    (void)setPropertyValue($$type, type);
}

Type Column::type() const
{
    return property_value_cast(*this, $$type).unwrap_or(Any::getType());
}

} // namespace zelk
