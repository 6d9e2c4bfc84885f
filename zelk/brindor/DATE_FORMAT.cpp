/*
 * Describes the enum DATE_FORMAT at run time, with describe_enum taking a callback that sets
 * module and doc.
 */
#include "zelk/brindor/DATE_FORMAT.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<DATE_FORMAT> const& DATE_FORMAT::getClass()
{
    return describe_enum<DATE_FORMAT>(
        [](auto& type) { type.parent_module("brindor").doc("Type that specify format DateTime for database."); });
}

} // namespace zelk::brindor
