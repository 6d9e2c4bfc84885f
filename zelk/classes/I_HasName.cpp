#include "zelk/classes/I_HasName.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk {

using namespace internal;

Class<I_HasName> const& I_HasName::getClass()
{
    return describe_once<I_HasName>([](class_builder& type) {
        type.abstract().doc("Objects with names.").properties_abstract(property($$name).doc("Object name."));
    });
}

String I_HasName::name() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->name();
    if (auto const* type = object_if<object_value_class>(*this))
        return type->name();
    if (is_kind(*this, ObjectType::INSTANCE))
        return property_value_cast(*this, $$name).unwrap_or({});
    auto const* constant = object_value_enum_value::of(*this);
    return constant ? constant->name() : String();
}

bool internal::has_name(Any const& value)
{
    return has_cast_bit(value, CastBit::I_HasName) ||
           (!object_walk::is_indirect(value) && property_of(value, I_HasName::$$name));
}

} // namespace zelk
