/*
 * Binds a function to its arguments, so that it can be called later with none. The constructor
 * copies the function's descriptive attributes once, while calls and the result type go to the
 * function itself.
 */
#include "zelk/core/object_value_propagated_lazy.h"

#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

object_value_propagated_lazy::object_value_propagated_lazy(I_Callable_Generic function, List<Any> arguments)
    : _arguments(std::move(arguments)), _function(std::move(function))
{
    set_declaring_context(_function.declaringContext());
    // Doc and name are optional: a function that does not cast to the interface leaves the
    // attribute unset.
    if (auto const documented = I_HasDoc::cast(_function))
        set_attribute(Attribute::DOC, documented.unwrap().doc());
    if (auto const named = I_HasName::cast(_function))
        rename(named.unwrap().name());
    set_signature(Signature(_function.resultType(), List<Parameter>()));
}

Any object_value_propagated_lazy::call(Arguments arguments) const
{
    if (arguments.size() != 0)
        return call_with_defaults(arguments);
    return _function.callWith(_arguments);
}

Type object_value_propagated_lazy::result_type() const
{
    return _function.resultType();
}

any_vector object_value_propagated_lazy::generate_signature(any_vector*) const
{
    // The single entry is the result type; no parameters follow it.
    return {result_type()};
}

Any object_value_propagated_lazy::clone() const
{
    // The clone is built from the same function and argument list handles.
    return finish_clone(new object_value_propagated_lazy(_function, _arguments));
}

bool object_value_propagated_lazy::is_same(object_value_callable const&) const
{
    return false;
}

void object_value_propagated_lazy::release_contents() noexcept
{
    object_value_callable::release_contents();
    // Assigning through the `Any` base puts an empty handle into a typed member. `call` and
    // `result_type` use these members unchecked, so they must not run afterwards.
    static_cast<Any&>(_function) = Any();
    static_cast<Any&>(_arguments) = Any();
}

} // namespace zelk
