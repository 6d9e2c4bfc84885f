/*
 * Calls a method with a stored object in front of the caller's arguments, and hides that first
 * parameter from the count and the signature.
 */
#include "zelk/internal/object_value_callable_bound.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

object_value_callable_bound::object_value_callable_bound(I_Callable_Generic const& method, Any self)
    : _method(method), _self(std::move(self))
{
    set_independent(true);
}

Any object_value_callable_bound::call(Arguments arguments) const
{
    return call_with_first(_method, _self, arguments);
}

int32_t object_value_callable_bound::parameter_count() const
{
    int32_t const unbound = borrow<I_Callable_Generic>(_method)->parameterCount();
    // A method of 3 parameters counts 2 once bound; 0 and the negative count of a failed query
    // pass through.
    return unbound > 0 ? unbound - 1 : unbound;
}

Type object_value_callable_bound::result_type() const
{
    return borrow<I_Callable_Generic>(_method)->resultType();
}

any_vector object_value_callable_bound::generate_signature(any_vector*) const
{
    auto const* method = object_if<object_value_callable>(_method);
    any_vector types = method ? method->generate_signature(nullptr) : any_vector{result_type()};
    // Entry 0 is the result type, so the bound parameter is entry 1: {R, S, A} becomes {R, A}.
    if (types.size() > 1)
        types.extract(1, 1);
    return types;
}

void object_value_callable_bound::release_contents() noexcept
{
    object_value_callable::release_contents();
    _method = {};
    _self = {};
}

} // namespace zelk::internal
