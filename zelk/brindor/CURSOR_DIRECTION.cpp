/*
 * Gives the cursor directions their class description, with `brindor` as parent module and a doc
 * text.
 */
#include "zelk/brindor/CURSOR_DIRECTION.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<CURSOR_DIRECTION> const& CURSOR_DIRECTION::getClass()
{
    return describe_enum<CURSOR_DIRECTION>(
        [](auto& type) { type.parent_module("brindor").doc("Specifies cursor direction."); });
}

} // namespace zelk::brindor
