#include "zelk/classes/I_HasCode.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_HasCode> const& I_HasCode::getClass()
{
    return describe_once<I_HasCode>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
