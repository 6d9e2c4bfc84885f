#include "zelk/brindor/FIELD_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<FIELD_TYPE> const& FIELD_TYPE::getClass()
{
    return describe_enum<FIELD_TYPE>([](auto& type) {
        type.parent_module("brindor").doc("Types of objects of a KERNEL which the user may develop.");
    });
}

} // namespace zelk::brindor
