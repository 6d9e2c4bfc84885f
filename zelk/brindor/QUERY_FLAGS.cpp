/*
 * Registers the execution flags under the parent module brindor, with their doc text, when
 * getClass describes them.
 */
#include "zelk/brindor/QUERY_FLAGS.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<QUERY_FLAGS> const& QUERY_FLAGS::getClass()
{
    return describe_enum<QUERY_FLAGS>([](auto& type) {
        type.parent_module("brindor").doc("Specifies additional information about SqlQuery execution.");
    });
}

} // namespace zelk::brindor
