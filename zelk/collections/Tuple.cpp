#include "zelk/collections/Tuple.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_tuple.h"

namespace zelk {

using namespace internal;

Class<Tuple_Generic> const& Tuple_Generic::getClass()
{
    return describe_once<Tuple_Generic>([](class_builder& type) {
        type.name("Tuple<...>").extends<I_Cloneable, I_Tuple_Generic>().instantiates<I_Tuple_Generic>();
    });
}

Any Tuple_Generic::create(std::initializer_list<Any> items)
{
    return make_tuple_of(items);
}

} // namespace zelk
