#include "zelk/core/results.h"

#include "zelk/core/Error.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_computed.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"
#include "zelk/types/Type.h"

#include <string>
#include <utility>

namespace zelk::internal {
namespace {

std::string bad_option_text(Type const& type)
{
    return "[Option<" + type.name().toStdString() + ">] Bad option access.";
}

bool is_computed_of(type_descriptor const& expected, Any const& value)
{
    auto const* computed = object_if<object_value_computed>(value);
    return computed && computed->result_type().conformsTo(type_of_handle(expected));
}

/// The handle's name as its C++ type is spelled: a typed shell or a union also names its arguments, as in
/// "I_Sequence<Integer>". A template made of types or of one value names what it is made of, by its Type's name where
/// that already reads so ("CallableWith<Boolean(Integer)>", "Boxed<CXX_short>"), else by its arguments
/// ("Intersection<I_Cloneable, I_HasName>") or, for one value, by that value's Type ("Literal<1>").
std::string spelled_name(type_descriptor const& handle)
{
    using Form = type_descriptor::Form;
    std::string name = handle.name;
    bool const templated = !handle.arguments.empty() || handle.rule.key;
    if (handle.form == Form::SUBSET && templated && name.find('<') == std::string::npos) {
        std::string const typeName = type_of_handle(handle).name().toStdString();
        if (typeName.starts_with(name + "<"))
            return typeName;
        if (handle.arguments.empty())
            return name + "<" + typeName + ">";
    } else {
        bool const named = handle.form == Form::INSTANTIATION || (handle.form == Form::UNION && name == "Union");
        if (!named || handle.arguments.empty())
            return name;
    }
    char const* separator = "<";
    for (type_descriptor const* argument : handle.arguments)
        name += std::exchange(separator, ", ") + spelled_name(*argument);
    return name + ">";
}

/// The value of `expected` or the Error that `value` stands for. Each computed value on the way is evaluated once.
/// An Error is looked for up the whole chain of prototypes, while a value of `expected` is taken only where its cast
/// would go, so that what the cast refuses is not read as the result.
Any value_or_error(type_descriptor const& expected, Any const& value)
{
    cast_course course(expected);
    object_walk walk(value);
    bool casting = true;
    do {
        if (is_error_result(*walk))
            return *walk;
        if (Any found; casting && !is_kind(*walk, ObjectType::COMPUTED) && course.find(*walk, found))
            return found;
        casting = casting && (object_walk::is_indirect(*walk) || course.goes_on_past(*walk));
    } while (walk.advance());
    return result_error_cast_source(spelled_name(expected).c_str(), unwrap(value));
}

} // namespace

bad_result_access::bad_result_access(char const* typeName)
    : logic_error(std::string("[Result<") + typeName + ">] Bad result access")
{}

bad_option_access::bad_option_access(Type const& type) : logic_error(bad_option_text(type)) {}

bad_option_access::bad_option_access(Type const& type, Any const& value)
    : logic_error(bad_option_text(type) + " Value: " + display(value).toStdString())
{}

bool is_error_result(Any const& value) noexcept
{
    auto const* instance = object_if<object_value_instance>(value);
    return instance && instance->class_value().carries(CastBit::Error);
}

Any error_unevaluated(Any const& value)
{
    if (is_error_result(value))
        return value;
    return is_kind(value, ObjectType::COMPUTED) ? Any() : cast_value(Error::descriptor, value);
}

bool is_lazy_result(Any const& value) noexcept
{
    auto const* computed = object_if<object_value_computed>(value);
    return computed && !computed->is_evaluated();
}

bool is_lazy_error_result(Any const& value)
{
    auto* computed = object_if<object_value_computed>(value);
    return computed ? computed->is_evaluated() && is_error_result(computed->evaluate()) : is_error_result(value);
}

Any result_unwrap_lazy(Any const& value)
{
    return object_as<object_value_computed>(value).evaluate();
}

Error result_error(Any const& result)
{
    auto const error = Error::cast(result);
    return error ? error.unwrap() : result_error_no_error();
}

Error result_error_no_error()
{
    return errors_as_values([] { return Error("The result doesn't contain an error.\n"); });
}

Error result_error_cast_source(char const* typeName, Any const& source)
{
    return Error(String("[Result<{}>] Unable to cast the source object: {}.\n").arg(typeName, display(source)));
}

Any result_cast(type_descriptor const& expected, Any value)
{
    if (holds(expected, value) || is_computed_of(expected, value))
        return value;
    return value_or_error(expected, value);
}

Any resolve_lazy_result(type_descriptor const& expected, Any result)
{
    return is_kind(result, ObjectType::COMPUTED) ? value_or_error(expected, result) : std::move(result);
}

Any unwrap_result(type_descriptor const& expected, Any result)
{
    Any value = resolve_lazy_result(expected, std::move(result));
    if (is_error_result(value))
        throw unchecked_cast<Error>(std::move(value));
    return value;
}

Any take_result_value(type_descriptor const& expected, Any& result)
{
    result = resolve_lazy_result(expected, result_cast(expected, std::move(result)));
    if (is_error_result(result))
        throw unchecked_cast<Error>(result);
    return std::move(result);
}

Any unwrap_option(type_descriptor const& expected, Any const& option)
{
    if (is_plain_none(option))
        throw bad_option_access(type_of_handle(expected));
    Any value;
    if (!try_cast(expected, option, value))
        throw bad_option_access(type_of_handle(expected), option);
    return value;
}

} // namespace zelk::internal
