#pragma once

#include "tests/zelk/support/testing.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/Tuple.h"
#include "zelk/values/Integer.h"

#include <string>
#include <string_view>

// Engines such as a host defines for a language bridge, whose methods say what they were given.

namespace zelk::test {

/// What a host's method was given: the code and how many arguments came with it.
inline Tuple<String, Integer> echo(String const& code, Ellipsis<Any> const& rest)
{
    return Tuple<String, Integer>(code, Integer(1 + rest.length()));
}

/// "code/count" for what `echo` answered, else the message of the Error.
inline std::string echoed(Any const& result)
{
    auto const call = Tuple<String, Integer>::cast(result);
    if (!call)
        return "not echoed: " + error_message(result);
    return call.unwrap().at<0>().toStdString() + "/" + std::to_string(call.unwrap().at<1>().value());
}

/// A class derived from the bridge that defines each of the methods named, each an `echo`; `canEvaluate` is what its
/// property of that name answers, if it has one.
template <class Bridge>
Class<Bridge> engine(std::string_view name, std::initializer_list<meta_method_untyped> methods,
                     Any const& canEvaluate = {})
{
    internal::class_builder type(name);
    type.extends<Bridge>();
    for (meta_method_untyped const& key : methods)
        type.override_methods<Bridge>(method(key, echo, "code, rest...").independent());
    if (internal::object_of(canEvaluate))
        type.override_properties<Bridge>(property(I_Language::$$canEvaluate).value(canEvaluate));
    return internal::unchecked_cast<Class<Bridge>>(type.define().unwrap());
}

} // namespace zelk::test
