/*
 * Builds the class description of TABLE_KIND under brindor, with a doc text that points to
 * Database.createTable().
 */
#include "zelk/brindor/TABLE_KIND.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<TABLE_KIND> const& TABLE_KIND::getClass()
{
    return describe_enum<TABLE_KIND>([](auto& type) {
        type.parent_module("brindor").doc("This enum is used in the Database.createTable() method.");
    });
}

} // namespace zelk::brindor
