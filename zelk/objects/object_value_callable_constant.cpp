#include "zelk/objects/object_value_callable_constant.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/identity.h"
#include "zelk/types/Type.h"

#include <mutex>

namespace zelk::internal {

Any object_value_callable_constant::call(Arguments arguments) const
{
    return arguments.size() < MAX_ARGUMENTS ? _value : error_arguments_count(arguments.size());
}

int32_t object_value_callable_constant::parameter_count() const
{
    // Without a stored signature, that made of the native types: none, or the object of a method. A stored text
    // answers its own count, which is -1 when it does not say.
    if (object_of(signature_stored()))
        return parameter_count_from_signature();
    return is_kind(declaring_context(), ObjectType::CLASS);
}

Type object_value_callable_constant::result_type() const
{
    if (Any const known = attribute_of_result(); object_of(known))
        return unchecked_cast<Type>(known);
    // Made outside the lock, as a class may run its type factory; the first one stored is kept.
    Type const made(raw_class_of(_value));
    std::lock_guard const lock(data_lock());
    if (!object_of(_resultType))
        _resultType = made;
    return unchecked_cast<Type>(_resultType);
}

any_vector object_value_callable_constant::generate_signature(any_vector*) const
{
    if (is_kind(declaring_context(), ObjectType::CLASS))
        return {result_type(), self_type()};
    return {result_type()};
}

Any object_value_callable_constant::attribute_of_result() const
{
    std::lock_guard const lock(data_lock());
    return _resultType;
}

Any object_value_callable_constant::clone() const
{
    return finish_clone(new object_value_callable_constant(_value));
}

bool object_value_callable_constant::is_same(object_value_callable const& other) const
{
    auto const* constant = dynamic_cast<object_value_callable_constant const*>(&other);
    return constant && zelk::is_same(constant->_value, _value);
}

void object_value_callable_constant::release_contents() noexcept
{
    object_value_callable::release_contents();
    _value = {};
    _resultType = {};
}

I_Callable_Generic make_constant_callable(Any value)
{
    return adopt<I_Callable_Generic>(new object_value_callable_constant(std::move(value)));
}

} // namespace zelk::internal
