/*
 * Gives the cursor locations their class description, with `brindor` as parent module and a doc
 * text.
 */
#include "zelk/brindor/CURSOR_LOCATION.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<CURSOR_LOCATION> const& CURSOR_LOCATION::getClass()
{
    return describe_enum<CURSOR_LOCATION>(
        [](auto& type) { type.parent_module("brindor").doc("Specifies cursor location."); });
}

} // namespace zelk::brindor
