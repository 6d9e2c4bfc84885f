#include "zelk/classes/I_Signal.h"

#include "zelk/classes/describe.h"

namespace zelk {

Class<I_Signal> const& I_Signal::getClass()
{
    return describe_once<I_Signal>([](class_builder& type) { type.abstract().extends<I_Callable<None>>(); });
}

} // namespace zelk
