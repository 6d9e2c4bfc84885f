#include "zelk/types/Type.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/modules/compare.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

namespace {

int32_t compare_with(Type const& self, Any const& other)
{
    auto const type = Type::cast(other);
    return type && self == type.unwrap() ? ORDER_EQUAL : address_order(self, other);
}

} // namespace

Class<Type> const& Type::getClass()
{
    return describe_once<Type>([](class_builder& type) {
        type.extends<I_HasAnnotations, I_HasDoc, I_HasName, I_Immutable, I_RuntimeOnly>()
            .override_properties<I_HasName>(property($$name, &Type::name))
            .methods(method("__compare__", compare_with, "self, other"))
            .fields($_predicate, $_parts, $_flags, $_name, $_doc, $_decl, $_conformed_by, $_alias, $_annotations);
    });
}

Type::Type(Class_Generic const& type) : Any(type_class(object_as<object_value_class>(type))) {}

Type::Type(I_Callable<Boolean> const& predicate) : Any(type_from_any(predicate)) {}

String Type::name() const
{
    auto const stored = String::cast(slot_value(*this, $_name.index));
    return stored ? stored.unwrap() : type_text(*this);
}

bool Type::matches(Any const& value) const
{
    return is_true(call_with(slot_value(*this, $_predicate.index), value));
}

bool Type::conformsTo(Type const& other) const
{
    return type_conforms(*this, other);
}

bool Type::isAny() const
{
    return has_type_flag(*this, TypeFlag::ANY);
}

bool Type::isDifference() const
{
    return has_type_flag(*this, TypeFlag::DIFFERENCE);
}

bool Type::isIntersection() const
{
    return has_type_flag(*this, TypeFlag::INTERSECTION);
}

bool Type::isTypeValue() const
{
    return has_type_flag(*this, TypeFlag::TYPE_VALUE);
}

bool Type::isTypeVariable() const
{
    return has_type_flag(*this, TypeFlag::TYPE_VARIABLE);
}

bool Type::isUnion() const
{
    return has_type_flag(*this, TypeFlag::UNION);
}

bool Type::isUntyped() const
{
    return has_type_flag(*this, TypeFlag::UNTYPED);
}

Option<Class_Generic> Type::toClass() const
{
    any_vector const parts = parts_of(*this);
    if (parts.size() == 1 && is_kind(parts[0], ObjectType::CLASS))
        return unchecked_cast<Class_Generic>(parts[0]);
    return {};
}

bool Type::equals(Type const& other) const
{
    return same_type(*this, other);
}

} // namespace zelk
