#include "zelk/classes/I_OpenStringEnum.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_OpenStringEnum> const& I_OpenStringEnum::getClass()
{
    return describe_once<I_OpenStringEnum>([](class_builder& type) { type.abstract().extends<String>(); });
}

} // namespace zelk
