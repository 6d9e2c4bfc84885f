/*
 * Describes the class of Boxed_Generic once, as an abstract class.
 */
#include "zelk/types/Boxed.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<Boxed_Generic> const& Boxed_Generic::getClass()
{
    return describe_once<Boxed_Generic>([](class_builder& type) { type.abstract(); });
}

} // namespace zelk
