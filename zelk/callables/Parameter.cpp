/*
 * Keeps the name, type, doc and optional flag of a function parameter in the slots of an instance
 * object, not in C++ members. The accessors reach a slot through the index of its field
 * descriptor, and the class description registers these same accessors as the script properties.
 * Slots start empty, and the native constructor and the script initializer fill different sets of
 * them, which the readers and the comparison must allow for. Setters are const because they change
 * the instance behind the handle, not the handle.
 */
#include "zelk/callables/Parameter.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/describe.h"
#include "zelk/modules/compare.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/Boolean.h"

namespace zelk {

using namespace internal;

namespace {

/// What a script may give as the type of a parameter.
using TypeLike = Union<Class_Generic, I_Callable<Boolean>, Type, TypeValue, TypeVariable>;

void initialize(Parameter const& self, String name, TypeLike const& type)
{
    // The doc and the optional flag stay empty, so that the flag is not the false one of a native Parameter.
    set_slot_value(self, Parameter::$_name.index, std::move(name));
    // type_from_any turns each accepted alternative, such as a class or a TypeVariable, into a
    // Type. type() and isEllipsis() cast the slot unchecked and depend on this.
    set_slot_value(self, Parameter::$_type.index, type_from_any(type));
}

/// By name, then optional flag, then type; against anything that is no Parameter, by identity.
Ordering compare_with(Parameter const& self, Any const& other)
{
    // This must come first, because the loop below reads the slots of `other` by Parameter's
    // indices.
    if (!is<Parameter>(other))
        return Ordering::fromSign(address_order(self, other));
    // The first slot that differs decides: for "count" of Integer against "count" of String with
    // equal flags, the type does. The doc takes no part, so parameters that differ only in doc are
    // equal. The flag is compared as stored, so an empty one and a false one are different inputs,
    // though isOptional() answers false for both.
    for (auto const index : {Parameter::$_name.index, Parameter::$_optional.index, Parameter::$_type.index}) {
        if (Ordering const order = compare_objects(slot_value(self, index), slot_value(other, index));
            order != Ordering::EQUAL)
            return order;
    }
    return Ordering::EQUAL;
}

// Built on compare_with so that sameness and ordering agree; a slot added to that loop counts in
// both.
bool is_same_parameter(Parameter const& self, Any const& other)
{
    return compare_with(self, other) == Ordering::EQUAL;
}

} // namespace

Class<Parameter> const& Parameter::getClass()
{
    return describe_once<Parameter>([](class_builder& type) {
        type.extends<I_HasDoc, I_HasName, I_RuntimeOnly>()
            .finalized()
            .doc("Description of a single parameter in a function.")
            .methods(method(Any::$__compare__, compare_with, "self, other"),
                     method(Any::$__init__, initialize, "self, name, type")
                         .doc("Initializes 'Parameter' instance.")
                         .example_cpp("const Parameter p( \"count\"_string, Integer::getType() );")
                         .example_js_py("zelk.Parameter( 'count', zelk.Integer )"),
                     method(Any::$__isSame__, is_same_parameter, "self, other"))
            .override_properties<I_HasDoc>(property($$doc).getter(&Parameter::doc).setter(&Parameter::setDoc))
            .override_properties<I_HasName>(property($$name).getter(&Parameter::name).setter(&Parameter::rename))
            .properties(
                property($$isEllipsis).getter(&Parameter::isEllipsis).doc("TRUE if the parameter has Ellipsis type"),
                property($$optional)
                    .getter(&Parameter::isOptional)
                    .setter(&Parameter::setOptional)
                    .doc("TRUE if the parameter is optional"),
                property($$type).getter(&Parameter::type).setter(&Parameter::setType).doc("Type of the parameter"))
            // A new instance starts with every field empty, whatever the field's type.
            .fields(field($_doc).starts_empty(), field($_name).starts_empty(), field($_optional).starts_empty(),
                    field($_type).starts_empty());
    });
}

// Fills three slots and leaves the doc empty, so doc() answers its default until setDoc() is
// called.
Parameter::Parameter(String name, Type type) : Any(unsafe_create_instance(descriptor))
{
    set_slot_value(*this, $_name.index, std::move(name));
    set_slot_value(*this, $_optional.index, Boolean(false));
    set_slot_value(*this, $_type.index, std::move(type));
}

String Parameter::name() const
{
    return unchecked_cast<String>(slot_value(*this, $_name.index));
}

void Parameter::rename(String name) const
{
    set_slot_value(*this, $_name.index, std::move(name));
}

String Parameter::doc() const
{
    // The cast is checked here, unlike in name() and type(), because neither way of constructing a
    // Parameter fills this slot.
    return String::cast(slot_value(*this, $_doc.index)).unwrap_or({});
}

void Parameter::setDoc(String text) const
{
    set_slot_value(*this, $_doc.index, std::move(text));
}

Type Parameter::type() const
{
    // The unchecked cast holds because the constructor, initialize() and setType() each store a
    // Type.
    return unchecked_cast<Type>(slot_value(*this, $_type.index));
}

Parameter const& Parameter::setType(Type const& type) const
{
    set_slot_value(*this, $_type.index, type);
    // Returning the handle lets calls be chained, as in `p.setType(t).setOptional(true)`.
    return *this;
}

bool Parameter::isOptional() const
{
    // Compares object identity, which relies on each Boolean(true) referring to the same object.
    // An empty slot is not that object, so a parameter made by a script counts as required.
    return object_of(slot_value(*this, $_optional.index)) == object_of(Boolean(true));
}

Parameter const& Parameter::setOptional(bool optional) const
{
    // Passing false stores a real Boolean, so an empty flag does not stay empty, and compare_with
    // sees the new value.
    set_slot_value(*this, $_optional.index, Boolean(optional));
    return *this;
}

bool Parameter::isEllipsis() const
{
    // Derived from the type at each call, so setType() can change the answer.
    return is_pack_type(unchecked_cast<Type>(slot_value(*this, $_type.index)));
}

} // namespace zelk
