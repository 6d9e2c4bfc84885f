#include "zelk/collections/I_MutableSet.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_MutableSet_Generic> const& I_MutableSet_Generic::getClass()
{
    return describe_once<I_MutableSet_Generic>([](class_builder& type) {
        type.name("I_MutableSet<T>").abstract().extends<I_Set_Generic>().instantiates<I_Set_Generic>();
    });
}

} // namespace zelk
