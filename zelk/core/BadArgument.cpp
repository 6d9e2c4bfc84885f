/*
 * Builds the message for an argument of the wrong type, optionally after a bracketed prefix that
 * identifies the callable. Both constructors reduce their input to text and delegate to the String
 * constructor in the header, which creates the Error, so the expected Type and the value survive
 * only as words in the message.
 */
#include "zelk/core/BadArgument.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/qualname.h"
#include "zelk/values/string_builder.h"

namespace zelk {

using namespace internal;

Class<BadArgument> const& BadArgument::getClass()
{
    return describe_once<BadArgument>(
        [](class_builder& type) { type.extends<Error>().doc("Special result to notify about bad argument."); });
}

namespace {

String expected_type_text(Type const& expected, Any const& value)
{
    return String("Expected argument of type '{}' but got '{}' instead.\n").arg(expected.name(), display(value));
}

/// "[" and what names the callable, then "] ": an anonymous one shows its bare parameters.
String callable_prefix(I_Callable_Generic const& callable)
{
    string_builder named;
    Any const context = callable.declaringContext();
    // A class is tried before a module; with neither, only the callable's own name is left.
    if (auto const type = Class_Generic::cast(context))
        named.append(qualname(type.unwrap())).append("::");
    else if (auto const module = Module::cast(context))
        named.append(module.unwrap().name()).append("::");
    if (auto const hasName = I_HasName::cast(callable))
        named.append(hasName.unwrap().name());

    string_builder prefix;
    prefix.append("[");
    // For a callable `f` declared in a module `m` this gives `[m::f `, the full signature and `]
    // `. Without context and name, the shortened signature stands alone between the brackets.
    if (named.empty()) {
        prefix.append(
            callable.signature().toString(Signature::Format::REMOVE_BRACES | Signature::Format::REMOVE_RESULT_TYPE));
    } else {
        prefix.append(named.build()).append(" ").append(callable.signature().toString(Signature::Format::NONE));
    }
    return prefix.append("] ").build();
}

} // namespace

BadArgument::BadArgument(Type const& expected, Any const& value) : BadArgument(expected_type_text(expected, value)) {}

BadArgument::BadArgument(I_Callable_Generic const& callable, Type const& expected, Any const& value)
    : BadArgument(string_builder(callable_prefix(callable), expected_type_text(expected, value)).build())
{}

} // namespace zelk
