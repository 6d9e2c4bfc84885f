#include "zelk/values/Integer.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_integer.h"

namespace zelk {

using namespace internal;

Class<Integer> const& Integer::getClass()
{
    return describe_once<Integer>(
        [](class_builder& type) { type.extends<I_Cloneable, I_Immutable>().initial_value(0); });
}

int64_t internal::integer_value_of(Any const& integer)
{
    if (auto const* object = object_if<object_value_integer>(integer)) [[likely]]
        return object->value();
    throw bad_option_access(Integer::getType(), integer);
}

} // namespace zelk
