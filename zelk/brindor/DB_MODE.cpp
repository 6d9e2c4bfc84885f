/*
 * Describes the enum DB_MODE at run time; its constants stand in the header, and only module and
 * doc text are set here.
 */
#include "zelk/brindor/DB_MODE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<DB_MODE> const& DB_MODE::getClass()
{
    return describe_enum<DB_MODE>([](auto& type) {
        type.parent_module("brindor").doc(
            "How a database is split into files: description, data, BLOBs and indexes, joined where no underscore parts them.");
    });
}

} // namespace zelk::brindor
