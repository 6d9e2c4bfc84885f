#include "zelk/brindor/KeyValue.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<KeyValue> const& KeyValue::getClass()
{
    return describe_once<KeyValue>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&xeb::I_KeyValue::get_Name))
            .fields($_keyvalue);
    });
}

} // namespace zelk::brindor
