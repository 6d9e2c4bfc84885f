#include "zelk/core/Computed.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_computed.h"

namespace zelk {

using namespace internal;

Class<Computed_Generic> const& Computed_Generic::getClass()
{
    return describe_once<Computed_Generic>([](class_builder& type) { type.name("Computed<T>"); });
}

Computed_Generic Computed_Generic::createInstance(Type const& resultType, I_Callable_Generic const& function)
{
    return adopt<Computed_Generic>(new object_value_computed(resultType, function));
}

bool internal::computed_fits(Any const& computed, type_arguments arguments)
{
    auto const* object = object_if<object_value_computed>(computed);
    return object && object->result_type().conformsTo(*arguments.front());
}

} // namespace zelk
