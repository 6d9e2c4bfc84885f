/*
 * Describes TYPE_CATEGORY, the enum that the category property of Type returns, as a class under
 * brindor.
 */
#include "zelk/brindor/TYPE_CATEGORY.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<TYPE_CATEGORY> const& TYPE_CATEGORY::getClass()
{
    return describe_enum<TYPE_CATEGORY>([](auto& type) {
        type.parent_module("brindor").doc("The category of a user-defined type: the kind of values that it holds.");
    });
}

} // namespace zelk::brindor
