#include "zelk/brindor/LOCK_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<LOCK_TYPE> const& LOCK_TYPE::getClass()
{
    return describe_enum<LOCK_TYPE>(
        [](auto& type) { type.parent_module("brindor").doc("Specifies cursor lock type."); });
}

} // namespace zelk::brindor
