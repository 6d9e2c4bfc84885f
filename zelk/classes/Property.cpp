#include "zelk/classes/Property.h"

#include "zelk/classes/describe.h"
#include "zelk/internal/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

Any make_property(Any const& getter, Any const& setter, String const& doc)
{
    Any property = unsafe_create_instance(Property::descriptor);
    set_slot_value(property, Property::$_getter.index, getter);
    set_slot_value(property, Property::$_setter.index, setter);
    set_slot_value(property, Property::$_doc.index, doc);
    return property;
}

} // namespace

Class<Property> const& Property::getClass()
{
    return describe_once<Property>([](class_builder& type) {
        type.extends<I_Cloneable, I_HasAnnotations, I_HasDoc, I_RuntimeOnly>()
            .finalized()
            .doc("Description for a property in a class.")
            .methods(method("getValue", &Property::getValue, "self, object"))
            .fields($_getter, $_setter, $_doc, $_class, $_importance, $_annotations);
    });
}

Property::Property(I_Callable_Generic const& getter, I_Callable_Generic const& setter, String const& doc)
    : Any(make_property(getter, setter, doc))
{}

Property::Property(I_Callable_Generic const& getter, String const& doc) : Any(make_property(getter, {}, doc)) {}

I_Callable_Generic Property::getter() const
{
    return unchecked_cast<I_Callable_Generic>(slot_value(*this, $_getter.index));
}

Option<I_Callable<None>> Property::setter() const
{
    Any stored = slot_value(*this, $_setter.index);
    return unchecked_cast<Option<I_Callable<None>>>(is_plain_none(stored) ? Any() : std::move(stored));
}

Any Property::getValue(Any const& object) const
{
    return call_member(getter(), object, {});
}

} // namespace zelk
