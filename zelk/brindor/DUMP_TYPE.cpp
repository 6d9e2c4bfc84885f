/*
 * Describes the enum DUMP_TYPE at run time, under the module brindor with its doc.
 */
#include "zelk/brindor/DUMP_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<DUMP_TYPE> const& DUMP_TYPE::getClass()
{
    return describe_enum<DUMP_TYPE>([](auto& type) { type.parent_module("brindor").doc("XML or SQL."); });
}

} // namespace zelk::brindor
