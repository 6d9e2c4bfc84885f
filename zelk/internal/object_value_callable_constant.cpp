/*
 * A callable that answers one stored value whatever the arguments are, provided that their number
 * is within the limit.
 */
#include "zelk/internal/object_value_callable_constant.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/modules/class_of.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

Any object_value_callable_constant::call(Arguments arguments) const
{
    // The limit is exclusive: exactly MAX_ARGUMENTS arguments already give the error.
    return arguments.size() < MAX_ARGUMENTS ? _value : error_arguments_count(arguments.size());
}

int32_t object_value_callable_constant::parameter_count() const
{
    return parameter_count_from_signature();
}

Type object_value_callable_constant::result_type() const
{
    return Type(raw_class_of(_value));
}

any_vector object_value_callable_constant::generate_signature(any_vector*) const
{
    // No parameters are listed, although call() accepts and ignores arguments.
    return {result_type()};
}

Any object_value_callable_constant::clone() const
{
    return finish_clone(new object_value_callable_constant(_value));
}

void object_value_callable_constant::release_contents() noexcept
{
    object_value_callable::release_contents();
    // The value goes after the base class has released its own contents.
    _value = {};
}

I_Callable_Generic make_constant_callable(Any value)
{
    return adopt<I_Callable_Generic>(new object_value_callable_constant(std::move(value)));
}

} // namespace zelk::internal
