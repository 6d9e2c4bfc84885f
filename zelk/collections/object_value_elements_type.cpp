/*
 * A callable that does nothing but carry a Type: a call answers it, and elements_type_carrier
 * finds the object behind a getter so that the type can be read directly. The constructor stores
 * the Type, clones receive the same one, and release_contents gives it up.
 */
#include "zelk/collections/object_value_elements_type.h"

#include "zelk/modules/identity.h"
#include "zelk/objects/call.h"

#include <typeinfo>

namespace zelk::internal {

Any object_value_elements_type::call(Arguments arguments) const
{
    // The arguments are counted but never looked at; only MAX_ARGUMENTS or more of them give an
    // Error.
    return arguments.size() < MAX_ARGUMENTS ? Any(_elementsType) : error_arguments_count(arguments.size());
}

Type object_value_elements_type::result_type() const
{
    return Type::getType();
}

any_vector object_value_elements_type::generate_signature(any_vector*) const
{
    // The result comes first, followed by the instance when a class declares the getter.
    if (is_kind(declaring_context(), ObjectType::CLASS))
        return {result_type(), self_type()};
    return {result_type()};
}

Any object_value_elements_type::clone() const
{
    return finish_clone(new object_value_elements_type(_elementsType));
}

bool object_value_elements_type::is_same(object_value_callable const& other) const
{
    auto const* carrier = typeid(other) == typeid(object_value_elements_type)
                              ? static_cast<object_value_elements_type const*>(&other)
                              : nullptr;
    return carrier && zelk::is_same(carrier->_elementsType, _elementsType);
}

void object_value_elements_type::release_contents() noexcept
{
    object_value_callable::release_contents();
    // Assigning through the base class lets the handle become empty, which drops its reference to
    // the type.
    static_cast<Any&>(_elementsType) = Any();
}

object_value_elements_type const* elements_type_carrier(Any const& getter) noexcept
{
    auto const* callable = object_if<object_value_callable>(getter);
    // The class is final: its own type is the only one to look for.
    return callable && typeid(*callable) == typeid(object_value_elements_type)
               ? static_cast<object_value_elements_type const*>(callable)
               : nullptr;
}

} // namespace zelk::internal
