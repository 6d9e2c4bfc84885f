/*
 * Describes VALUE_TYPE under brindor; Value::type casts the kernel's type code straight to this
 * enum.
 */
#include "zelk/brindor/VALUE_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<VALUE_TYPE> const& VALUE_TYPE::getClass()
{
    return describe_enum<VALUE_TYPE>([](auto& type) {
        type.parent_module("brindor").doc("Types of objects of a KERNEL which the user may develop.");
    });
}

} // namespace zelk::brindor
