#include "zelk/brindor/KEYVALUE_ATTRIBUTES.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<KEYVALUE_ATTRIBUTES> const& KEYVALUE_ATTRIBUTES::getClass()
{
    return describe_enum<KEYVALUE_ATTRIBUTES>([](auto& type) {
        type.parent_module("brindor").doc(
            "The following constants can be used in CreateKeyValue() methods, Set/Get/Clear Flags() methods.");
    });
}

} // namespace zelk::brindor
