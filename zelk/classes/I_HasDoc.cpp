#include "zelk/classes/I_HasDoc.h"

#include "zelk/classes/describe.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_walk.h"

namespace zelk {

using namespace internal;

Class<I_HasDoc> const& I_HasDoc::getClass()
{
    return describe_once<I_HasDoc>([](class_builder& type) {
        type.abstract()
            .doc("Objects with documentation.")
            .properties_abstract(property($$doc).doc("Object description."));
    });
}

String I_HasDoc::doc() const
{
    if (auto const* callable = object_if<object_value_callable>(*this))
        return String::cast(callable->doc()).unwrap_or({});
    if (auto const* type = object_if<object_value_class>(*this))
        return String::cast(type->members().doc).unwrap_or({});
    return property_value_cast(*this, $$doc).unwrap_or({});
}

bool internal::has_doc(Any const& value)
{
    if (!object_of(value) || object_walk::is_indirect(value))
        return false;
    return is_instance_of(value, class_of_handle(I_HasDoc::descriptor)) ||
           object_of(value)->dynamic_property(I_HasDoc::$$doc);
}

} // namespace zelk
