/*
 * Registers the line-end constants under the parent module brindor, with their doc text, through
 * describe_enum.
 */
#include "zelk/brindor/OS_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<OS_TYPE> const& OS_TYPE::getClass()
{
    return describe_enum<OS_TYPE>(
        [](auto& type) { type.parent_module("brindor").doc("The system whose line ends a dump is written with."); });
}

} // namespace zelk::brindor
