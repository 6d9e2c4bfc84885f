#include "zelk/classes/I_Connectable.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Connectable> const& I_Connectable::getClass()
{
    return describe_once<I_Connectable>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
