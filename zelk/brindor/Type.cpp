#include "zelk/brindor/Type.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<Type> const& Type::getClass()
{
    return describe_once<Type>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&xeb::I_Type::get_Name))
            .fields($_type);
    });
}

} // namespace zelk::brindor
