#include "zelk/brindor/Table.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<Table> const& Table::getClass()
{
    return describe_once<Table>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&xeb::I_Table::get_Name))
            .fields($_table);
    });
}

} // namespace zelk::brindor
