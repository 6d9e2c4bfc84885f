#include "zelk/brindor/Link.h"

#include "zelk/brindor/kernel_conversions.h"
#include "zelk/classes/describe.h"

namespace zelk::brindor {

Class<Link> const& Link::getClass()
{
    return describe_once<Link>([](class_builder& type) {
        type.module("brindor")
            .abstract()
            .extends<I_HasName, I_RuntimeOnly>()
            .override_properties<I_HasName>(property(I_HasName::$$name).getter(&xeb::I_Link::get_Name))
            .fields($_link);
    });
}

} // namespace zelk::brindor
