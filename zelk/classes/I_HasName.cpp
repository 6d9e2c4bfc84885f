#include "zelk/classes/I_HasName.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_callable.h"
#include "zelk/internal/object_value_class.h"

namespace zelk {

using namespace internal;

Class<I_HasName> const& I_HasName::getClass()
{
    return describe_once<I_HasName>([](class_builder& type) { type.abstract().properties_abstract(property($$name)); });
}

String I_HasName::name() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return callable->name();
    if (auto const* type = object_if<object_value_class>(*this))
        return type->name();
    return result_cast<String>(propertyValue($$name)).unwrap_or({});
}

} // namespace zelk
