#include "zelk/collections/I_MutableMap.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_MutableMap_Generic> const& I_MutableMap_Generic::getClass()
{
    return describe_once<I_MutableMap_Generic>([](class_builder& type) {
        type.name("I_MutableMap<K, V>").abstract().extends<I_Map_Generic>().instantiates<I_Map_Generic>();
    });
}

} // namespace zelk
