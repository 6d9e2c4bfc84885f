#include "zelk/collections/I_Set.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Set_Generic> const& I_Set_Generic::getClass()
{
    return describe_once<I_Set_Generic>([](class_builder& type) {
        type.name("I_Set<T>").abstract().extends<I_Iterable_Generic>().instantiates<I_Iterable_Generic>();
    });
}

} // namespace zelk
