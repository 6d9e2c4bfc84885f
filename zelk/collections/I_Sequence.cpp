#include "zelk/collections/I_Sequence.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_sequence.h"
#include "zelk/modules/method_access.h"

namespace zelk {

using namespace internal;

Class<I_Sequence_Generic> const& I_Sequence_Generic::getClass()
{
    return describe_once<I_Sequence_Generic>([](class_builder& type) {
        type.name("I_Sequence<T>").abstract().extends<I_Iterable_Generic>().instantiates<I_Iterable_Generic>();
    });
}

Result<Any> I_Sequence_Generic::at(int64_t index) const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->at(index);
    return call_interface_method($at, *this, index);
}

Result<Integer> I_Sequence_Generic::length() const
{
    if (auto const* sequence = sequence_object_of(*this))
        return sequence->length();
    return result_cast<Integer>(propertyValue($$__length__));
}

} // namespace zelk
