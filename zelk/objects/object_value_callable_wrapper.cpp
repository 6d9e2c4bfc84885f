/*
 * Forwards the questions about calling to an existing callable, held by a counted reference, while
 * the attributes are the wrapper's own copy.
 */
#include "zelk/objects/object_value_callable_wrapper.h"

#include "zelk/types/Type.h"

namespace zelk::internal {

object_value_callable_wrapper::object_value_callable_wrapper(object_value_callable const& wrapped)
    : _wrapped(share(&wrapped))
{
    copy_from_unsafe(wrapped);
}

Type object_value_callable_wrapper::result_type() const
{
    return wrapped().result_type();
}

Any object_value_callable_wrapper::clone() const
{
    // Wraps this object and not the wrapped one, so the clone starts from this wrapper's
    // attributes; its calls pass through both.
    return create_function_wrapper(*this);
}

object_value_callable const& object_value_callable_wrapper::wrapped() const noexcept
{
    return object_as<object_value_callable>(_wrapped);
}

void object_value_callable_wrapper::release_contents() noexcept
{
    object_value_callable::release_contents();
    _wrapped = {};
}

Any create_function_wrapper(object_value_callable const& callable)
{
    return adopt(new object_value_callable_wrapper(callable));
}

} // namespace zelk::internal
