#include "zelk/brindor/LINK_KIND.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<LINK_KIND> const& LINK_KIND::getClass()
{
    return describe_enum<LINK_KIND>([](auto& type) { type.parent_module("brindor").doc("Kind of a Link object."); });
}

} // namespace zelk::brindor
