#include "zelk/types/Undefined.h"

#include "zelk/classes/describe.h"

namespace zelk {

using namespace internal;

Class<Undefined> const& Undefined::getClass()
{
    return describe_once<Undefined>([](class_builder&) {});
}

Undefined::Undefined() noexcept : Any(instance_ptr{g_value_undefined}) {}

} // namespace zelk
