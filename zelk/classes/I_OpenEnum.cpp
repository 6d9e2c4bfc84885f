#include "zelk/classes/I_OpenEnum.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_OpenEnum> const& I_OpenEnum::getClass()
{
    return describe_once<I_OpenEnum>([](class_builder& type) { type.abstract().extends<I_Cloneable, I_Immutable>(); });
}

} // namespace zelk
