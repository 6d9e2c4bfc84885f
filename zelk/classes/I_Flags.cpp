#include "zelk/classes/I_Flags.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Flags> const& I_Flags::getClass()
{
    return describe_once<I_Flags>([](class_builder& type) { type.abstract().extends<I_Cloneable, I_Immutable>(); });
}

} // namespace zelk
