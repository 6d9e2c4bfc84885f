#include "zelk/types/Generic.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_class.h"

namespace zelk {

using namespace internal;

Class<Generic_Generic> const& Generic_Generic::getClass()
{
    return describe_once<Generic_Generic>([](class_builder& type) {
        type.name("Generic<R>")
            .abstract()
            .extends<I_HasDoc, I_HasName, I_Immutable, I_Callable_Generic>()
            .override_properties<I_HasName>(property($$name, &I_HasName::name));
    });
}

bool internal::is_generic_class(Any const& value)
{
    auto const* type = object_if<object_value_class>(value);
    return type && type->is_generic();
}

} // namespace zelk
