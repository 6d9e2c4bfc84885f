#include "zelk/collections/I_MutableSequence.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_MutableSequence_Generic> const& I_MutableSequence_Generic::getClass()
{
    return describe_once<I_MutableSequence_Generic>([](class_builder& type) {
        type.name("I_MutableSequence<T>").abstract().extends<I_Sequence_Generic>().instantiates<I_Sequence_Generic>();
    });
}

} // namespace zelk
