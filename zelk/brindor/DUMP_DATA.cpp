/*
 * Describes the enum DUMP_DATA at run time by handing describe_enum a callback that sets the
 * module and doc text.
 */
#include "zelk/brindor/DUMP_DATA.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<DUMP_DATA> const& DUMP_DATA::getClass()
{
    return describe_enum<DUMP_DATA>([](auto& type) {
        type.parent_module("brindor").doc(
            "Specify if we need dump structure only, structure and records or records only.");
    });
}

} // namespace zelk::brindor
