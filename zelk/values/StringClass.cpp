#include "zelk/classes/describe.h"
#include "zelk/values/String.h"

namespace zelk {

Class<String> const& String::getClass()
{
    return describe_once<String>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_Sequence<UInt16>>().initial_value(String());
    });
}

} // namespace zelk
