#include "zelk/classes/I_Enum.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_integer.h"

namespace zelk {

using namespace internal;

Class<I_Enum> const& I_Enum::getClass()
{
    return describe_once<I_Enum>([](class_builder& type) { type.abstract().extends<I_Cloneable, I_Immutable>(); });
}

bool internal::is_enum_value(Any const& value)
{
    auto const* integer = object_if<object_value_integer>(value);
    return integer && integer->own_class();
}

} // namespace zelk
