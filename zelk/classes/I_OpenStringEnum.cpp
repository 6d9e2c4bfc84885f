#include "zelk/classes/I_OpenStringEnum.h"

#include "zelk/classes/describe.h"
#include "zelk/objects/enum_lookups.h"
#include "zelk/objects/object_value_class.h"

namespace zelk {

using namespace internal;

Class<I_OpenStringEnum> const& I_OpenStringEnum::getClass()
{
    return describe_once<I_OpenStringEnum>([](class_builder& type) {
        type.extends<I_StringEnum>()
            .abstract()
            .doc("Interface for open string enum values.")
            .methods_abstract(abstract_method(Any::$__init__, "( value: String ) -> I_OpenStringEnum").independent())
            .methods(method($fromString, not_implemented<I_OpenStringEnum, String>, "value")
                         .independent()
                         .doc("Try to find an enum constant by its value."))
            .override_methods<I_StringEnum>(method($clone, same_value<I_OpenStringEnum>),
                                            method($deepClone, same_value<I_OpenStringEnum>));
    });
}

I_OpenStringEnum I_OpenStringEnum::fromString(String const& text, Class<I_OpenStringEnum> const& type)
{
    return enum_lookup(object_as<object_value_class>(type), $fromString, text);
}

} // namespace zelk
