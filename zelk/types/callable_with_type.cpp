/*
 * Builds a Type whose predicate compares a callable with one fixed signature; a single pass over
 * the parameter types fills both that signature and the name.
 */
#include "zelk/types/callable_with_type.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/List.h"
#include "zelk/types/None.h"
#include "zelk/values/string_builder.h"

namespace zelk::internal {

Type create_callable_with_type(Type const& result, I_Iterable<Type> const& parameters)
{
    List<Parameter> const list;
    string_builder name;
    name.append("CallableWith<").append(result.name()).append("(");
    char const* separator = "";
    for (Type const& type : parameters) {
        list.append(Parameter(String(), type)).unwrap();
        // The separator is empty once and a comma from then on, so two parameters A and B give
        // "(A,B" and none gives "(".
        name.append(std::exchange(separator, ",")).append(type.name());
    }
    Signature const signature(result, list);
    // The signature is captured by value because the predicate outlives this call.
    I_Callable<Boolean> const test([signature](Any const& value) {
        auto const callable = I_Callable_Generic::cast(value);
        return callable && !is_none(callable.unwrap()) && signature.matches(callable.unwrap());
    });
    borrow<CppCallable_Generic>(test)->rename(name.append(")>").build());
    Type const type(test);
    type.setDoc("Type for objects that can be invoked with a given set of argument.");
    return type;
}

} // namespace zelk::internal
