#include "zelk/core/BadArgument.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/display.h"

namespace zelk {

using namespace internal;

Class<BadArgument> const& BadArgument::getClass()
{
    return describe_once<BadArgument>(
        [](class_builder& type) { type.extends<Error>().doc("Special result to notify about bad argument."); });
}

BadArgument::BadArgument(Type const& expected, Any const& value)
    : BadArgument(String("Expected argument of type '{}' but got '{}' instead.\n").arg(expected.name(), display(value)))
{}

} // namespace zelk
