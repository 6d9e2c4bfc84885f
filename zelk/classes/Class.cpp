#include "zelk/classes/Class.h"

#include "zelk/classes/describe.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"

namespace zelk {

using namespace internal;

Class<Class_Generic> const& Class_Generic::getClass()
{
    return describe_once<Class_Generic>([](class_builder& type) {
        type.name("Class<R>")
            .extends<I_HasDoc, I_HasName, I_Immutable, I_Callable_Generic>()
            .override_properties<I_HasName>(property($$name, &I_HasName::name));
    });
}

bool Class_Generic::isAncestor(Class_Generic const& other) const
{
    return object_as<object_value_class>(*this).is_or_derives_from(object_as<object_value_class>(other));
}

bool Class_Generic::isAbstract() const
{
    return object_as<object_value_class>(*this).members().is_abstract();
}

Result<Any> Class_Generic::coerce(Any const& value) const
{
    if (kind_of(value, *this))
        return value;
    if (auto converted = try_convert_to(value, *this))
        return *converted;
    if (auto const* tryFrom = object_as<object_value_class>(*this).members().magic(Magic::TRY_FROM)) {
        if (Any made = call_with(*tryFrom, value, *this); kind_of(made, *this))
            return made;
    }
    return UnsupportedConversion();
}

} // namespace zelk
