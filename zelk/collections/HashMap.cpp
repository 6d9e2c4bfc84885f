#include "zelk/collections/HashMap.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_hash_map.h"

namespace zelk {

using namespace internal;

Class<HashMap_Generic> const& HashMap_Generic::getClass()
{
    return describe_once<HashMap_Generic>([](class_builder& type) {
        type.name("HashMap<K, V>").extends<I_Cloneable, I_MutableMap_Generic>().instantiates<I_MutableMap_Generic>();
    });
}

Any HashMap_Generic::create(Type const& keysType, Type const& valuesType)
{
    return adopt(new object_value_hash_map(keysType, valuesType));
}

} // namespace zelk
