#include "zelk/callables/CppCallable.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_callable.h"

namespace zelk {

using namespace internal;

Class<CppCallable_Generic> const& CppCallable_Generic::getClass()
{
    return describe_once<CppCallable_Generic>([](class_builder& type) {
        type.name("CppCallable<R>")
            .extends<I_Callable_Generic, I_Cloneable, I_HasCode, I_HasDoc, I_HasName, I_Immutable, I_RuntimeOnly>()
            .instantiates<I_Callable_Generic>();
    });
}

bool internal::is_native_callable(Any const& value)
{
    auto const* callable = object_if<object_value_callable>(value);
    return callable && !callable->is_multimethod();
}

} // namespace zelk
