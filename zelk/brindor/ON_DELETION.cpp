/*
 * Registers the deletion constants under the parent module brindor, with their doc text, when
 * getClass describes the enumeration.
 */
#include "zelk/brindor/ON_DELETION.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<ON_DELETION> const& ON_DELETION::getClass()
{
    return describe_enum<ON_DELETION>([](auto& type) {
        type.parent_module("brindor").doc("Set of constants that specify behaviour of deletion of records.");
    });
}

} // namespace zelk::brindor
