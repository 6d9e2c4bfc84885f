#include "zelk/callables/I_Callable.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_callable_bound.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/types/type_masks.h"

namespace zelk {

using namespace internal;

Class<I_Callable_Generic> const& I_Callable_Generic::getClass()
{
    return describe_once<I_Callable_Generic>([](class_builder& type) { type.name("I_Callable<R>").abstract(); });
}

bool I_Callable_Generic::isIndependent() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->is_independent();
    return is_kind(*this, ObjectType::CLASS) || result_cast<Boolean>(propertyValue($$isIndependent)).unwrap_or(false);
}

int32_t I_Callable_Generic::parameterCount() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->parameter_count();
    if (auto const* type = object_if<object_value_class>(*this))
        return type->is_generic() ? type->members().parameter_count : -1;
    return static_cast<int32_t>(result_cast<Integer>(propertyValue($$parameterCount)).unwrap_or(-1).value());
}

Type I_Callable_Generic::resultType() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->result_type();
    if (auto* type = object_if<object_value_class>(*this))
        return type->is_generic() ? Class_Generic::getType() : type_class(*type);
    return result_cast<Type>(propertyValue($$resultType)).unwrap_or(Any::getType());
}

Signature I_Callable_Generic::signature() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->signature();
    if (auto const stored = Signature::cast(propertyValue($$signature).unwrap_or({})))
        return stored.unwrap();
    return make_signature(resultType(), {});
}

I_Callable_Generic I_Callable_Generic::bindInstance(Any const& self) const
{
    return isIndependent() ? *this : adopt<I_Callable_Generic>(new object_value_callable_bound(*this, self));
}

bool internal::result_fits(Any const& callable, type_arguments arguments)
{
    Type const& wanted = *arguments.front();
    return wanted.isAny() || borrow<I_Callable_Generic>(callable)->resultType().conformsTo(wanted);
}

} // namespace zelk
