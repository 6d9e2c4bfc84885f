/*
 * Implements the property descriptor as an object with six slots, which the members read and write
 * by index. `getValue` is the central path: it reads the getter slot and picks one of three ways
 * to get a value, depending on whether the getter is a constant, takes no parameters or takes the
 * object. Setter, doc, class and importance may be unset, and each reader has its own fallback for
 * that. Annotations live in a separate map behind their slot, and reads and changes reach it by
 * different routes.
 */
#include "zelk/classes/Property.h"

#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/annotation_table.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Ordering.h"
#include "zelk/values/Integer.h"

#include <mutex>

namespace zelk {

using namespace internal;

namespace {

Any make_property(Any const& getter, Any const& setter, String const& doc)
{
    // Fills the slots directly instead of calling "__init__". Class, importance and annotations
    // are not set here, so their readers have to cope with slots that hold nothing.
    Any property = unsafe_create_instance(Property::descriptor);
    set_slot_value(property, Property::$_getter.index, getter);
    set_slot_value(property, Property::$_setter.index, setter);
    set_slot_value(property, Property::$_doc.index, doc);
    return property;
}

/// Gives a descriptor its getter, setter and doc in one step under its lock; what they replace goes after it.
void init_property(Property const& self, I_Callable_Generic const& getter, Option<I_Callable<None>> const& setter,
                   String const& doc) noexcept
{
    auto& instance = object_as<object_value_instance>(self);
    // Declared before the lock on purpose: locals are destroyed in reverse order, so after the
    // swaps the old values are released once the lock is gone. Releasing the last reference to a
    // getter may run other code, which must not find this descriptor locked.
    Any values[] = {getter, setter, doc};
    uint32_t const slots[] = {Property::$_getter.index, Property::$_setter.index, Property::$_doc.index};
    // One lock covers all three swaps, so that a reader holding the same lock cannot see the new
    // getter beside the old setter.
    std::lock_guard const lock(instance.data_lock());
    for (size_t index = 0; index < std::size(slots); ++index)
        swap(instance.slot_unsafe(slots[index]), values[index]);
}

/// Two descriptors are equal when their getters and their setters are; anything else is ordered by identity.
Ordering compare_properties(Property const& self, Any const& other)
{
    auto const described = Property::cast(other);
    if (!described)
        return Ordering::fromSign(address_order(self, other));
    auto const& that = described.unwrap();
    // The getter is compared first, and the setter only when the getters are equal. Doc,
    // importance, class and annotations take no part, so two descriptors that differ only in their
    // doc are equal.
    for (uint32_t const index : {Property::$_getter.index, Property::$_setter.index}) {
        auto const slot = [index](Property const& property) {
            // A missing setter can be stored as None or as an empty value. Both are mapped to the
            // empty value, so that two read-only properties do not differ by how they were made.
            Any value = slot_value(property, index);
            return is_plain_none(value) ? Any() : value;
        };
        if (int32_t const order = compare_objects_value(slot(self), slot(that)); order != ORDER_EQUAL)
            return Ordering::fromSign(order);
    }
    return Ordering::EQUAL;
}

Any value_of(Property const& self, Any const& object)
{
    return self.getValue(object);
}

} // namespace

Class<Property> const& Property::getClass()
{
    return describe_once<Property>([](class_builder& type) {
        // The two defaults of "__init__" belong to the setter and the doc, so a script may pass a
        // getter alone and gets a read-only property. The order in `fields` has to match the
        // indexes 0 to 5 of the meta fields, because the code here reads slots by index.
        type.extends<I_Cloneable, I_HasAnnotations, I_HasDoc, I_RuntimeOnly>()
            .finalized()
            .doc("Description for a property in a class.")
            .example_cpp("const auto prop = Field( \"F\" ).property( \"name\" );")
            .example_js("zelk.String.definedProperty( 'length' )")
            .example_py("zelk.Logger.definedProperty( 'name' )")
            .methods(method(Any::$__compare__, compare_properties, "self, other"),
                     method($getValue, value_of, "self, object"),
                     method(Any::$__init__, init_property, "self, getter, setter, doc").defaults(Any(), String()))
            .override_methods<I_Cloneable>(method(I_Cloneable::$clone, &I_Cloneable::copyFields),
                                           method(I_Cloneable::$deepClone, &I_Cloneable::deepCloneFields))
            .override_methods<I_HasAnnotations>(
                method(I_HasAnnotations::$annotationValue, &Property::annotationValue),
                method(I_HasAnnotations::$hasAnnotation, &Property::hasAnnotation),
                method(I_HasAnnotations::$removeAnnotation, &Property::removeAnnotation),
                method(I_HasAnnotations::$setAnnotation, &Property::setAnnotation))
            .override_properties<I_HasDoc>(
                property($$doc).getter(&Property::doc).setter(&Property::setDoc).doc("Description of a property."))
            .override_properties<I_HasAnnotations>(
                property(I_HasAnnotations::$$annotations, &Property::annotations).doc("Property annotations."))
            .properties(
                property($$getter, &Property::getter)
                    .doc("Getter function.")
                    .example_cpp("const auto len = String().property( \"length\" ).getter()( \"123\" );")
                    .example_js_py("zelk.property_of( '', 'length' ).getter( '123' )"),
                property($$importance)
                    .getter(&Property::importance)
                    .setter(&Property::setImportance)
                    .doc("Importance level of the property.")
                    .example_cpp("const auto imp = LanguageCL::instance().property( \"canEvaluate\" ).importance();")
                    .example_js_py("zelk.property_of( '', 'length' ).importance"),
                property($$setter, &Property::setter)
                    .doc("Setter function.")
                    .example_cpp("const auto len = Field( \"f1\" ).property( \"doc\" ).setter();")
                    .example_js_py("zelk.property_of( zelk.Field(), 'doc' ).setter.parameterCount"))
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
    // A stored None is turned into the empty value before the unchecked cast, so that it reads as
    // an option without a setter and not as one that holds None.
    return unchecked_cast<Option<I_Callable<None>>>(is_plain_none(stored) ? Any() : std::move(stored));
}

Option<Class_Generic> Property::definingClass() const
{
    // The class that defines the property holds it, so the property refers to that class weakly.
    Any stored = slot_value(*this, $_class.index);
    // The slot may hold a weak reference or something else, so it is resolved first and tested
    // afterwards. Whatever is not a class by then, an unset slot included, gives None.
    if (auto const* reference = object_if<internal::object_value_weak_ref>(stored))
        stored = reference->resolve();
    return is_kind(stored, ObjectType::CLASS) ? unchecked_cast<Option<Class_Generic>>(std::move(stored))
                                              : Option<Class_Generic>();
}

Any Property::getValue(Any const& object) const
{
    // Kept in a local because `callable` points into the object it holds, and has to stay valid
    // until the getter has answered.
    Any const read = slot_value(*this, $_getter.index);
    auto const* callable = object_if<object_value_callable>(read);
    // `is_value` has to be tested before the static cast, which relies on it to know the concrete
    // type.
    if (callable && callable->is_value())
        return static_cast<object_value_callable_constant const*>(callable)->value();
    // Has to come before the parameter count is asked, as that needs a getter object. The Error is
    // returned as the value, not thrown.
    if (!object_of(read))
        return Error::internal();
    // A getter declared without parameters is called with an empty argument list; passing the
    // object would be one argument too many.
    if (borrow<I_Callable_Generic>(read)->parameterCount() == 0)
        return call_value(read, {});
    return call_member(read, object, {});
}

String Property::doc() const
{
    // An empty text counts as no text: after `setDoc("")` the doc of the getter shows through
    // again. A getter without a doc interface gives the empty String.
    if (auto const text = String::cast(slot_value(*this, $_doc.index)); text && !text.unwrap().isEmpty())
        return text.unwrap();
    auto const documented = I_HasDoc::cast(slot_value(*this, $_getter.index));
    return documented ? documented.unwrap().doc() : String();
}

void Property::setDoc(String const& doc) const
{
    set_slot_value(*this, $_doc.index, doc);
}

Importance Property::importance() const
{
    // An unset slot is no Integer, so the cast fails and DEFAULT is given without any value having
    // been stored.
    auto const stored = Integer::cast(slot_value(*this, $_importance.index));
    return stored ? Importance::fromValue(stored.unwrap().value()) : Importance(Importance::DEFAULT);
}

void Property::setImportance(Importance importance) const
{
    set_slot_value(*this, $_importance.index, importance);
}

Property Property::clone() const
{
    // Goes by name to `copyFields`, which `getClass` binds to "clone". `deepClone` goes to
    // `deepCloneFields` in the same way, but hands an Error back where this one throws.
    return result_cast<Property>(call_method(*this, I_Cloneable::$clone)).unwrap();
}

Result<Property> Property::deepClone() const
{
    return result_cast<Property>(call_method(*this, I_Cloneable::$deepClone));
}

HashMap<String, Any> Property::annotations() const
{
    // Returns a copy, so changes a caller makes to the result do not reach the descriptor;
    // `setAnnotation` and `removeAnnotation` are the way to change it.
    return slot_annotations(*this, $_annotations.index).table().copy();
}

Option<Any> Property::annotationValue(String const& name) const
{
    return unchecked_cast<Option<Any>>(slot_annotations(*this, $_annotations.index).table().value(name));
}

bool Property::hasAnnotation(String const& name) const
{
    return slot_annotations(*this, $_annotations.index).table().contains(name);
}

void Property::removeAnnotation(String const& name) const
{
    // Reads use `table()`, but changes go through the slot object, which is tied to this
    // descriptor and its field. Changing the table directly would bypass the notice to watchers.
    slot_annotations(*this, $_annotations.index).remove(name);
}

void Property::setAnnotation(String const& name, Any const& value) const
{
    slot_annotations(*this, $_annotations.index).set(name, value);
}

} // namespace zelk
