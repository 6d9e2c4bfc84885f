/*
 * Describes VERBOSE_LEVEL under brindor; the diagnose method of Table takes such a level, Normal
 * by default.
 */
#include "zelk/brindor/VERBOSE_LEVEL.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<VERBOSE_LEVEL> const& VERBOSE_LEVEL::getClass()
{
    return describe_enum<VERBOSE_LEVEL>(
        [](auto& type) { type.parent_module("brindor").doc("Constants to be used with LogFiles and diagnose."); });
}

} // namespace zelk::brindor
