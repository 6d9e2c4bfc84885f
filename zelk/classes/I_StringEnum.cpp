#include "zelk/classes/I_StringEnum.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_StringEnum> const& I_StringEnum::getClass()
{
    return describe_once<I_StringEnum>([](class_builder& type) { type.abstract().extends<String>(); });
}

} // namespace zelk
