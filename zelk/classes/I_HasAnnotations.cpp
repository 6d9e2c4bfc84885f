#include "zelk/classes/I_HasAnnotations.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_hash_map.h"

namespace zelk {

using namespace internal;

namespace {

/// The table of a callable or of a class.
std::optional<annotation_table> own_table(Any const& object)
{
    if (auto const* callable = object_if<object_value_callable>(object))
        return callable->annotations();
    if (auto const* type = object_if<object_value_class>(object))
        return type->annotations();
    return std::nullopt;
}

/// The table in which to look for `name`: an instantiation shows those of its generic class that it does not shadow.
std::optional<annotation_table> table_for(Any const& object, String const& name)
{
    auto const* type = object_if<object_value_class>(object);
    if (type && type->parent_generic() && !type->annotations().contains(name))
        return type->parent_generic()->annotations();
    return own_table(object);
}

HashMap<String, Any> merged_annotations(object_value_class const& instantiation)
{
    auto merged = instantiation.parent_generic()->annotations().copy();
    auto const own = instantiation.annotations().copy();
    for (auto const& [name, value] : object_as<object_value_hash_map>(own).copy_pairs_unsafe())
        object_as<object_value_hash_map>(merged).set(name, value);
    return merged;
}

} // namespace

Class<I_HasAnnotations> const& I_HasAnnotations::getClass()
{
    return describe_once<I_HasAnnotations>([](class_builder& type) {
        type.abstract()
            .doc("Objects with annotations.")
            .methods_abstract(
                abstract_method($annotationValue, "( self: @Self, name: String ) -> Any")
                    .doc("Returns annotation value by name, if any."),
                abstract_method($hasAnnotation, "( self: @Self, name: String ) -> Boolean")
                    .doc("Returns TRUE if annotation with this name exists."),
                abstract_method($removeAnnotation, "( self: @Self, name: String )").doc("Removes annotation by name."),
                abstract_method($setAnnotation, "( self: @Self, name: String, value: Any )")
                    .doc("Adds or replaces annotation value by name."))
            .properties_abstract(property($$annotations).doc("Annotation values keyed by annotation name."));
    });
}

Option<Any> I_HasAnnotations::annotationValue(String const& name) const
{
    if (auto const table = table_for(*this, name))
        return table->value(name);
    return unchecked_cast<Option<Any>>(call_interface_method($annotationValue, *this, name));
}

HashMap<String, Any> I_HasAnnotations::annotations() const
{
    if (auto const* type = object_if<object_value_class>(*this); type && type->parent_generic())
        return merged_annotations(*type);
    if (auto const table = own_table(*this))
        return table->copy();
    if (instance_getter_of(*this, $$annotations)) {
        // The getter that the class declares may answer a map of any values.
        auto const map = HashMap_Generic::cast(propertyValue($$annotations).unwrap_or({}));
        if (map && map.unwrap().keysType().conformsTo(String::getType()))
            return unchecked_cast<HashMap<String, Any>>(map.unwrap());
        return annotation_table::copy_of({});
    }
    auto const read = property_value_cast(*this, $$annotations).resolved();
    return read.has_value() ? read.unwrap() : annotation_table::copy_of({});
}

bool I_HasAnnotations::hasAnnotation(String const& name) const
{
    if (auto const table = table_for(*this, name))
        return table->contains(name);
    return call_interface_method($hasAnnotation, *this, name).unwrap_or(false).value();
}

void I_HasAnnotations::removeAnnotation(String const& name) const
{
    if (auto table = own_table(*this))
        table->remove(name);
    else
        call_interface_method($removeAnnotation, *this, name);
}

void I_HasAnnotations::setAnnotation(String const& name, Any const& value) const
{
    if (name.isEmpty())
        return;
    if (auto table = own_table(*this))
        table->set(name, value);
    else
        call_interface_method($setAnnotation, *this, name, value);
}

void internal::copy_annotations(Any const& from, Any const& to)
{
    auto const source = I_HasAnnotations::cast(from);
    auto const target = I_HasAnnotations::cast(to);
    if (!source || !target)
        return;
    auto const annotations = source.unwrap().annotations();
    auto const* map = object_if<object_value_hash_map>(annotations);
    if (!map)
        return;
    for (auto const& [name, value] : map->copy_and_load_pairs())
        target.unwrap().setAnnotation(String::cast(name).unwrap_or({}), value);
}

} // namespace zelk
