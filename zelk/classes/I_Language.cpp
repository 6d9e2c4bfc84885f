#include "zelk/classes/I_Language.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/method_access.h"

namespace zelk {

Class<I_Language> const& I_Language::getClass()
{
    return describe_once<I_Language>([](class_builder& type) {
        type.abstract().extends<I_HasName, I_Immutable, I_RuntimeOnly>().doc("Interface for programming languages.");
    });
}

Result<String> I_Language::nativeTypeName(Type const& type) const
{
    return internal::call_interface_method($nativeTypeName, *this, type);
}

Result<String> I_Language::toCode(Any const& value) const
{
    return internal::call_interface_method($toCode, *this, value);
}

} // namespace zelk
