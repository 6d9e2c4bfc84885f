#include "zelk/values/ByteArray.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_byte_array.h"

namespace zelk {

using namespace internal;

Class<ByteArray> const& ByteArray::getClass()
{
    return describe_once<ByteArray>([](class_builder& type) {
        type.extends<I_Cloneable, I_Immutable, I_Sequence<UInt8>>().initial_value(ByteArray());
    });
}

ByteArray::ByteArray() : Any(instance_ptr{object_value_byte_array::create({})}) {}

} // namespace zelk
