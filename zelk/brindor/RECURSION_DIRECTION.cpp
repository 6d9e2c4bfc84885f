/*
 * Registers the two search directions under the parent module brindor, with their doc text, when
 * getClass describes the enumeration.
 */
#include "zelk/brindor/RECURSION_DIRECTION.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<RECURSION_DIRECTION> const& RECURSION_DIRECTION::getClass()
{
    return describe_enum<RECURSION_DIRECTION>(
        [](auto& type) { type.parent_module("brindor").doc("Recursion direction for search operations."); });
}

} // namespace zelk::brindor
