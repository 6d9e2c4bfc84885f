/*
 * Describes VALUE_CATEGORY under brindor. The category property of Value returns it, and the
 * comparison in Value.cpp tests the kernel's own category enum to find compounds.
 */
#include "zelk/brindor/VALUE_CATEGORY.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<VALUE_CATEGORY> const& VALUE_CATEGORY::getClass()
{
    return describe_enum<VALUE_CATEGORY>([](auto& type) {
        type.parent_module("brindor").doc("Any value belongs to some of this category.\nEach value must be able to "
                                          "return its category.\nValues of the same category can be compared without "
                                          "transformation to other format.");
    });
}

} // namespace zelk::brindor
