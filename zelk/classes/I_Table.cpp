#include "zelk/classes/I_Table.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Table> const& I_Table::getClass()
{
    return describe_once<I_Table>(
        [](class_builder& type) { type.abstract().extends<I_Iterable<I_Sequence_Generic>>(); });
}

} // namespace zelk
