#include "zelk/classes/describe.h"
#include "zelk/values/ByteArray.h"

namespace zelk {

Class<ByteArray> const& ByteArray::getClass()
{
    return describe_once<ByteArray>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_Sequence<UInt8>>().initial_value(ByteArray());
    });
}

} // namespace zelk
