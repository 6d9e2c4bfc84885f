#include "zelk/classes/I_OpenEnum.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/object_value_class.h"

namespace zelk {

using namespace internal;

Class<I_OpenEnum> const& I_OpenEnum::getClass()
{
    return describe_once<I_OpenEnum>([](class_builder& type) {
        type.extends<I_Enum>()
            .abstract()
            .doc("Interface for open enum values.")
            .methods_abstract(abstract_method(Any::$__init__, "( value: Integer ) -> I_OpenEnum").independent())
            .methods(method($fromValue, not_implemented<I_OpenEnum, Integer>, "value")
                         .independent()
                         .doc("Tries to find a constant by its value or creates new."))
            .override_methods<I_Enum>(method($clone, same_value<I_OpenEnum>),
                                      method($deepClone, same_value<I_OpenEnum>));
    });
}

I_OpenEnum I_OpenEnum::fromValue(int64_t value, Class<I_OpenEnum> const& type)
{
    return enum_lookup(object_as<object_value_class>(type), $fromValue, value);
}

Option<I_OpenEnum> I_OpenEnum::tryFromName(String const& name, Class<I_OpenEnum> const& type)
{
    return try_enum_lookup<I_OpenEnum>(object_as<object_value_class>(type), $tryFromName, name);
}

Option<I_OpenEnum> I_OpenEnum::tryFromValue(int64_t value, Class<I_OpenEnum> const& type)
{
    return try_enum_lookup<I_OpenEnum>(object_as<object_value_class>(type), $tryFromValue, value);
}

} // namespace zelk
