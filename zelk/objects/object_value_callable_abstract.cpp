/*
 * Implements a function without a body: it answers questions about its signature, but each call
 * gives an Error. Parameter count and result type come from the stored signature when there is
 * one, and otherwise fall back to an unknown count and the handle class given at construction.
 */
#include "zelk/objects/object_value_callable_abstract.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

Any object_value_callable_abstract::call(Arguments) const
{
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
    auto const declared = result_type_from_signature();
    return declared.has_value() ? declared.unwrap() : type_of_handle(_result);
}

Option<Type> object_value_callable_abstract::result_type_from_signature() const
{
    // Without this check `signature()` would make one from `generate_signature`, and the fallback
    // type would pass for a declared one.
    if (!object_of(signature_stored()))
        return None();
    Signature declared = signature();
    // If the declaring class was never set or has died, the signature is used unbound.
    if (auto const owner = Class_Generic::cast(declaring_context()))
        declared = declared.bindInstance(owner.unwrap(), owner.unwrap(), false);
    return declared.resultType();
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
