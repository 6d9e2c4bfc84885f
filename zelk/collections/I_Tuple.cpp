#include "zelk/collections/I_Tuple.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Tuple_Generic> const& I_Tuple_Generic::getClass()
{
    return describe_once<I_Tuple_Generic>(
        [](class_builder& type) { type.name("I_Tuple<...>").abstract().extends<I_Sequence_Generic>(); });
}

} // namespace zelk
