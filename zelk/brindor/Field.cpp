#include "zelk/brindor/Field.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<Field> const& Field::getClass()
{
    return describe_once<Field>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&xeb::I_Field::get_Name))
            .fields($_field);
    });
}

} // namespace zelk::brindor
