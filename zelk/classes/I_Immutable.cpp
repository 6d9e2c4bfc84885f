#include "zelk/classes/I_Immutable.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Immutable> const& I_Immutable::getClass()
{
    return describe_once<I_Immutable>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
