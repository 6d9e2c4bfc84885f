#include "zelk/values/Boolean.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<Boolean> const& Boolean::getClass()
{
    return describe_once<Boolean>([](class_builder& type) { type.extends<I_Immutable>().initial_value(false); });
}

} // namespace zelk
