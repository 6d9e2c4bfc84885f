#include "zelk/callables/Ellipsis.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<Ellipsis_Generic> const& Ellipsis_Generic::getClass()
{
    return describe_once<Ellipsis_Generic>(
        [](class_builder& type) { type.name("Ellipsis<T>").extends<I_Cloneable, I_Tuple_Generic>(); });
}

} // namespace zelk
