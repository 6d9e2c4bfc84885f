#include "zelk/classes/I_Flags.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/object_value_class.h"

namespace zelk {

using namespace internal;

Class<I_Flags> const& I_Flags::getClass()
{
    return describe_once<I_Flags>([](class_builder& type) {
        type.extends<I_Enum>()
            .abstract()
            .doc("Interface for working with bit flags, extending I_Enum.")
            .methods_abstract(abstract_method(Any::$__init__, "( value: Integer ) -> I_Flags").independent())
            .methods(method($fromValue, not_implemented<I_Flags, Integer>, "value")
                         .independent()
                         .doc("Tries to find a constant by its value or creates new."))
            .override_methods<I_Enum>(method($clone, same_value<I_Flags>), method($deepClone, same_value<I_Flags>));
    });
}

I_Flags I_Flags::fromValue(int64_t value, Class<I_Flags> const& type)
{
    return enum_lookup(object_as<object_value_class>(type), $fromValue, value);
}

Option<I_Flags> I_Flags::tryFromName(String const& name, Class<I_Flags> const& type)
{
    return try_enum_lookup<I_Flags>(object_as<object_value_class>(type), $tryFromName, name);
}

Option<I_Flags> I_Flags::tryFromValue(int64_t value, Class<I_Flags> const& type)
{
    return try_enum_lookup<I_Flags>(object_as<object_value_class>(type), $tryFromValue, value);
}

} // namespace zelk
