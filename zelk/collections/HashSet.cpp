#include "zelk/collections/HashSet.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_hash_set.h"

namespace zelk {

using namespace internal;

Class<HashSet_Generic> const& HashSet_Generic::getClass()
{
    return describe_once<HashSet_Generic>([](class_builder& type) {
        type.name("HashSet<T>").extends<I_Cloneable, I_MutableSet_Generic>().instantiates<I_MutableSet_Generic>();
    });
}

Any HashSet_Generic::create(Type const& elementsType)
{
    return adopt(new object_value_hash_set(elementsType));
}

} // namespace zelk
