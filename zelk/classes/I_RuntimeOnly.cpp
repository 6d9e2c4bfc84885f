#include "zelk/classes/I_RuntimeOnly.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_RuntimeOnly> const& I_RuntimeOnly::getClass()
{
    return describe_once<I_RuntimeOnly>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
