#include "zelk/callables/Multimethod.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_callable.h"

namespace zelk {

using namespace internal;

Class<Multimethod_Generic> const& Multimethod_Generic::getClass()
{
    return describe_once<Multimethod_Generic>([](class_builder& type) {
        type.name("Multimethod<R>").abstract().extends<CppCallable_Generic>().instantiates<CppCallable_Generic>();
    });
}

bool internal::is_multimethod(Any const& value)
{
    auto const* callable = object_if<object_value_callable>(value);
    return callable && callable->is_multimethod();
}

} // namespace zelk
