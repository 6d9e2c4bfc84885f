#include "zelk/classes/I_Symbol.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Symbol> const& I_Symbol::getClass()
{
    return describe_once<I_Symbol>([](class_builder& type) { type.abstract().extends<I_HasName>(); });
}

} // namespace zelk
