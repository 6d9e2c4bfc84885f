#include "zelk/internal/field_builder.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Field.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_tuple.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

field_builder::field_builder(field_reference field) : member_builder(field.key)
{
    if (field.type)
        _type = make_closure([handle = field.type] { return type_of_handle(*handle); });
    if (field.is_fixed())
        _fixedIndex = field.index;
}

field_builder::field_builder(field_builder const&) = default;
field_builder::~field_builder() = default;

field_builder& field_builder::type(type_function function)
{
    return type(make_closure(function));
}

field_builder& field_builder::type(Any const& type)
{
    _type = type;
    return *this;
}

field_builder& field_builder::default_value(Any const& value)
{
    _initialValue = value;
    _initializer = {};
    return *this;
}

field_builder& field_builder::initializer(function_argument const& function)
{
    _initializer = function.callable();
    _initialValue = {};
    return *this;
}

field_builder& field_builder::fixed_index(uint32_t index) noexcept
{
    _fixedIndex = index;
    return *this;
}

field_builder& field_builder::indexed() noexcept
{
    _indexed = true;
    return *this;
}

Field field_builder::build() const
{
    Field field;
    set_slot_value(field, Field::$_type.index, _type);
    set_slot_value(field, Field::$_doc.index, _doc);
    set_slot_value(field, Field::$_annotations.index, _annotations);
    set_slot_value(field, Field::$_initialValue.index, _initialValue);
    set_slot_value(field, Field::$_initializer.index, _initializer);
    set_slot_value(field, Field::$_indexed.index, _indexed);
    if (_fixedIndex)
        set_slot_value(field, Field::$_fixedIndex.index, *_fixedIndex);
    return field;
}

Any field_builder::entry_item() const
{
    return make_tuple_of({_name.name(), build()});
}

} // namespace zelk::internal
