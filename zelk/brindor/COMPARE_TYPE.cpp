/*
 * Builds the enum's class description under the parent module `brindor`, through the callback that
 * `describe_enum` takes.
 */
#include "zelk/brindor/COMPARE_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<COMPARE_TYPE> const& COMPARE_TYPE::getClass()
{
    return describe_enum<COMPARE_TYPE>(
        [](auto& type) { type.parent_module("brindor").doc("A method of comparing two values."); });
}

} // namespace zelk::brindor
