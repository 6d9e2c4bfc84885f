#include "zelk/values/Float.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_float.h"

namespace zelk {

using namespace internal;

Class<Float> const& Float::getClass()
{
    return describe_once<Float>(
        [](class_builder& type) { type.extends<I_Cloneable, I_Immutable>().initial_value(0.0); });
}

double Float::value() const
{
    if (auto const* object = object_if<object_value_float>(*this)) [[likely]]
        return object->value();
    throw bad_option_access(getType(), *this);
}

} // namespace zelk
