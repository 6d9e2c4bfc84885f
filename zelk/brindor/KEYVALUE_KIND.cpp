#include "zelk/brindor/KEYVALUE_KIND.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<KEYVALUE_KIND> const& KEYVALUE_KIND::getClass()
{
    return describe_enum<KEYVALUE_KIND>(
        [](auto& type) { type.parent_module("brindor").doc("Kind of a KeyValue object."); });
}

} // namespace zelk::brindor
