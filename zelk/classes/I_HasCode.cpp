#include "zelk/classes/I_HasCode.h"

#include "zelk/classes/I_Language.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk {

using namespace internal;

Class<I_HasCode> const& I_HasCode::getClass()
{
    return describe_once<I_HasCode>([](class_builder& type) {
        type.abstract()
            .doc("Interface for object created from a source code.")
            .properties_abstract(property($$code).doc("The entity's code."),
                                 property($$language).doc("Implementation language."),
                                 property($$languageName).doc("Implementation language name."));
    });
}

String I_HasCode::code() const
{
    return property_value_cast(*this, $$code).unwrap_or({});
}

Option<I_Language> I_HasCode::language() const
{
    return unchecked_cast<Option<I_Language>>(matched_value(Option<I_Language>::descriptor, propertyValue($$language)));
}

String I_HasCode::languageName() const
{
    return property_value_cast(*this, $$languageName).unwrap_or({});
}

bool internal::has_code(Any const& value)
{
    return has_cast_bit(value, CastBit::I_HasCode) ||
           (!object_walk::is_indirect(value) && property_of(value, I_HasCode::$$code));
}

} // namespace zelk
