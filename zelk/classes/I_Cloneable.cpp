#include "zelk/classes/I_Cloneable.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Cloneable> const& I_Cloneable::getClass()
{
    return describe_once<I_Cloneable>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
