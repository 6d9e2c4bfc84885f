/*
 * Registers the constants for kinds of answer under the parent module brindor, through
 * describe_enum.
 */
#include "zelk/brindor/QUERY_RESULT.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<QUERY_RESULT> const& QUERY_RESULT::getClass()
{
    return describe_enum<QUERY_RESULT>(
        [](auto& type) { type.parent_module("brindor").doc("Specifies the SqlQuery() result type."); });
}

} // namespace zelk::brindor
