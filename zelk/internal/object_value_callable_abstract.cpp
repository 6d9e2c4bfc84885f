/*
 * Describes a callable that has a result type but no body: its signature lists the result type
 * alone, and calling it gives an Error.
 */
#include "zelk/internal/object_value_callable_abstract.h"

#include "zelk/core/Error.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

Any object_value_callable_abstract::call(Arguments) const
{
    // The failure is returned as a value, and the name is put in front of the message when there
    // is one.
    String const ownName = name();
    if (ownName.isEmpty())
        return Error("Unable to call an anonymous abstract function.");
    return Error(String("[{}] Unable to call an abstract function.").arg(ownName));
}

int32_t object_value_callable_abstract::parameter_count() const
{
    return parameter_count_from_signature();
}

Type object_value_callable_abstract::result_type() const
{
    return type_of_handle(_result);
}

any_vector object_value_callable_abstract::generate_signature(any_vector*) const
{
    return {type_of_handle(_result)};
}

Any object_value_callable_abstract::clone() const
{
    return finish_clone(new object_value_callable_abstract(_result));
}

} // namespace zelk::internal
