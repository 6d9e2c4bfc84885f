/*
 * Runs a method or a property getter that an enum class defines, found by key, and checks the
 * answer against descriptors before giving it out untyped. The templates in the header cast that
 * answer unchecked, so these checks are what makes their casts valid. The `try` form gives an
 * empty handle where the other two throw.
 */
#include "zelk/objects/enum_lookups.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Type.h"

#include <algorithm>

namespace zelk::internal {
namespace {

/// Recognises the lookups that the builders write without relating any Types.
bool answers_option_of(Any const& method, type_descriptor const& option)
{
    auto const* callable = object_if<object_value_callable>(method);
    auto const* result = callable ? callable->result_descriptor() : nullptr;
    // The members are compared in order, so a union that lists the same ones differently is left
    // to `result_conforms`.
    return result && result->form == type_descriptor::Form::UNION &&
           std::ranges::equal(result->arguments, option.arguments);
}

Type type_of_callables_giving(type_descriptor const& result)
{
    return class_of_handle(I_Callable_Generic::descriptor).instantiate({type_of_handle(result)}).unwrap();
}

} // namespace

Any try_enum_lookup_impl(object_value_class const& type, meta_method_untyped key, Any const& argument,
                         type_descriptor const& declared, type_descriptor const& option)
{
    auto const* method = type.find_method(key);
    // The declared result is tested before the call, so that a method of an unfitting type is
    // never run.
    if (!method || !(answers_option_of(method->value, option) || result_conforms(method->value, declared)))
        return {};
    // The Type of the union, unlike that of the constant alone, asks about the answer itself and not its prototype.
    Any const answer = call_with(method->value, argument);
    // The front of the union's arguments is taken as the constant's type, so `option` must list it
    // before None.
    return type_of_handle(option).matches(answer) ? cast_value(*option.arguments.front(), answer) : Any();
}

Any enum_lookup_impl(object_value_class const& type, meta_method_untyped key, Any const& argument,
                     type_descriptor const& found)
{
    auto const* method = type.find_method(key);
    if (!method || !result_conforms(method->value, found))
        throw bad_option_access(type_of_callables_giving(found));
    return unwrap_result(found, result_cast(found, call_with(method->value, argument)));
}

Any enum_list_impl(object_value_class const& type, meta_property_untyped key, type_descriptor const& sequence)
{
    auto const* property = type.find_property(key);
    if (!property)
        throw bad_option_access(Property::getType());
    // Filled by `try_cast` only when the getter's answer fits the sequence; otherwise the throw
    // names the type that was expected.
    Any list;
    if (!try_cast(sequence, call_with(property->getter), list))
        throw bad_option_access(type_of_handle(sequence));
    return list;
}

} // namespace zelk::internal
