#include "zelk/classes/I_HasAnnotations.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_HasAnnotations> const& I_HasAnnotations::getClass()
{
    return describe_once<I_HasAnnotations>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
