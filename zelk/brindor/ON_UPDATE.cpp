/*
 * Registers the update constants under the parent module brindor, with their doc text, when
 * getClass describes the enumeration.
 */
#include "zelk/brindor/ON_UPDATE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<ON_UPDATE> const& ON_UPDATE::getClass()
{
    return describe_enum<ON_UPDATE>([](auto& type) {
        type.parent_module("brindor").doc("Set of constants that specify behaviour of update of records.");
    });
}

} // namespace zelk::brindor
