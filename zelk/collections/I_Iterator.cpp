#include "zelk/collections/I_Iterator.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Iterator_Generic> const& I_Iterator_Generic::getClass()
{
    return describe_once<I_Iterator_Generic>([](class_builder& type) {
        type.name("I_Iterator<T>")
            .abstract()
            .extends<I_RuntimeOnly, I_Iterable_Generic>()
            .instantiates<I_Iterable_Generic>();
    });
}

} // namespace zelk
