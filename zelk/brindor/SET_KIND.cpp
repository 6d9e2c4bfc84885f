/*
 * Gives SET_KIND its class description: the brindor parent module and a doc text.
 */
#include "zelk/brindor/SET_KIND.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<SET_KIND> const& SET_KIND::getClass()
{
    return describe_enum<SET_KIND>([](auto& type) { type.parent_module("brindor").doc("Kind of a Set object."); });
}

} // namespace zelk::brindor
