/*
 * Describes VALUE_ACCESS under brindor; the setBlank method of Table takes one of its constants,
 * ForUpdate by default.
 */
#include "zelk/brindor/VALUE_ACCESS.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<VALUE_ACCESS> const& VALUE_ACCESS::getClass()
{
    return describe_enum<VALUE_ACCESS>([](auto& type) {
        type.parent_module("brindor").doc(
            "Specifies 2 constant to be used with get_Value() that return non-const I_Value object.");
    });
}

} // namespace zelk::brindor
