// The readers of the entries that declare fields, methods and properties.

#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/core/WarningID.h"
#include "zelk/definitions/class_info.h"
#include "zelk/definitions/method_builder.h"
#include "zelk/definitions/property_builder.h"
#include "zelk/modules/display.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_callable_bound.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/objects/object_value_sequence.h"
#include "zelk/types/Type.h"

namespace zelk::internal {
namespace {

using Kind = DefClassEntries;

/// A member with its name, however the item gave the two.
struct named_item {
    String name;
    Any value;
};

/// The parts of a tuple of a String and a `T`.
template <class T>
std::optional<named_item> as_pair(Any const& item)
{
    any_vector const parts = is_kind(item, ObjectType::TUPLE) ? items_of(item) : any_vector();
    Any value;
    if (parts.size() != 2 || !is<String>(parts[0]) || !try_cast(T::descriptor, parts[1], value))
        return std::nullopt;
    return named_item{String::cast(parts[0]).unwrap(), value};
}

/// Whether `item` is a pair whose first element is the String `name`, whatever its second element is.
bool is_pair_named(Any const& item, String const& name)
{
    any_vector const parts = is_kind(item, ObjectType::TUPLE) ? items_of(item) : any_vector();
    return parts.size() == 2 && is<String>(parts[0]) && String::cast(parts[0]).unwrap() == name;
}

/// The name that `value` is declared under, empty if it has none. A class always answers with the name it was
/// defined with, so the name that a method builder gives a class it takes as its function is kept in a property of
/// that class object's own, which comes first.
String declared_name(Any const& value)
{
    if (is_kind(value, ObjectType::CLASS)) {
        auto const given = String::cast(object_of(value)->dynamic_property_value(I_HasName::$$name));
        if (given && !given.unwrap().isEmpty())
            return given.unwrap();
    }
    auto const named = I_HasName::cast(value);
    return named ? named.unwrap().name() : String();
}

/// A `T` that carries its own name, which is empty if it has none.
template <class T>
std::optional<named_item> as_named(Any const& item)
{
    auto const value = T::cast(item);
    if (!value)
        return std::nullopt;
    return named_item{declared_name(value), value};
}

/// A bare name, a callable that carries its name, or a pair of the two: what `methods_inherit` takes over and with
/// what. The carrier is empty for a bare name.
std::optional<named_item> as_inherited_method(Any const& item)
{
    if (auto const name = String::cast(item))
        return named_item{name.unwrap(), {}};
    if (auto method = as_named<I_Callable_Generic>(item))
        return method;
    return as_pair<I_Callable_Generic>(item);
}

/// A bare name, or a pair whose Property carries the doc and the importance that the inherited copy takes.
std::optional<named_item> as_inherited_property(Any const& item)
{
    if (auto const name = String::cast(item))
        return named_item{name.unwrap(), {}};
    return as_pair<Property>(item);
}

/// A callable that behaves like `method` and can be changed without changing it. A kind whose clone is itself gets a
/// binding of no arguments.
Any copy_inherited_method(Any const& method)
{
    Any copy;
    if (auto const cloneable = I_Cloneable::cast(method)) {
        if (auto const cloned = cloneable.unwrap().clone();
            cloned.has_value() && is<I_Callable_Generic>(cloned.unwrap()))
            copy = cloned.unwrap();
    }
    if (!object_of(copy) || object_of(copy) == object_of(method)) {
        copy = adopt(new object_value_bind_args(unchecked_cast<I_Callable_Generic>(method), {},
                                                object_value_bind_args::Form::MANY));
    }
    auto const* original = object_if<object_value_callable>(method);
    if (auto* made = object_if<object_value_callable>(copy); made && original)
        made->set_importance(original->importance());
    copy_annotations(method, copy);
    return copy;
}

/// A pair, or a bare name, which declares a property with an abstract getter.
std::optional<named_item> as_property_declaration(Any const& item)
{
    auto const name = String::cast(item);
    if (!name)
        return as_pair<Property>(item);
    return named_item{name.unwrap(), property_builder(name.unwrap(), Any::descriptor).build()};
}

/// Calls `read` for each member item with the class item that came last before it.
template <class Read>
Result<None> for_each_under_parent(class_info& info, entry_items items, char const* noParent, Read const& read)
{
    Any parent;
    for (Any const& item : items) {
        if (auto const type = Class_Generic::cast(item))
            parent = type;
        else if (!object_of(parent))
            return info.fault(noParent);
        else
            ZELK_TRY(read(parent, item));
    }
    return {};
}

void copy_description(field_info& info, Any const& field)
{
    info.type_spec = slot_value(field, Field::$_type.index);
    info.doc = slot_value(field, Field::$_doc.index);
    info.annotations = slot_value(field, Field::$_annotations.index);
    info.initial_value = slot_value(field, Field::$_initialValue.index);
    info.initializer = slot_value(field, Field::$_initializer.index);
    // A first value that can change is copied for each new instance, so that no two instances share it.
    if (auto const cloneable = I_Cloneable::cast(info.initial_value);
        cloneable && !I_Immutable::cast(info.initial_value)) {
        info.initializer = make_closure([value = cloneable.unwrap()] { return value.deepClone(); });
        info.initial_value = {};
    }
    info.indexed = is_true(slot_value(field, Field::$_indexed.index));
    if (auto const index = Integer::cast(slot_value(field, Field::$_fixedIndex.index)))
        info.fixed_index = static_cast<uint32_t>(index.unwrap().value());
}

/// A second callable under a name makes a multimethod of the two.
void define_method(class_info& info, named_item const& method, bool isFinal)
{
    member& defined = info.methods.defined[meta_method_untyped(method.name)];
    defined.value = object_of(defined.value) ? merge_overloads(method.name, defined.value, method.value) : method.value;
    defined.is_final |= isFinal;
}

} // namespace

/// A value that only the running process can hold cannot be stored.
Result<None> check_persistent_type(class_info const& info, field_info const& field)
{
    auto const type = Type::cast(field.type_spec);
    if (!type || type.unwrap().isAny() || type.unwrap().isUntyped() ||
        !type.unwrap().conformsTo(I_RuntimeOnly::getClass()))
        return {};
    return info.fault("[{}] Unable to use subtype of 'I_RuntimeOnly' with the persistent field: {}:{}.",
                      field.name.name(), type.unwrap().name());
}

Result<None> read_fields(class_info& info, Kind kind, entry_items items)
{
    if (info.extension)
        return info.fault("[{}::fields] Unable to add new fields from an extension.");
    bool const lintPublic =
        kind == Kind::fields_persistent && is_warning_enabled(WarningID::CLASS_PERSISTENT_FIELD_PUBLIC);
    for (Any const& item : items) {
        auto const name = String::cast(item);
        auto const declared = name ? named_item{name.unwrap(), {}} : as_pair<Field>(item);
        if (!declared)
            return info.fault("[{}::fields] Expected field's declaration but found: {}.", display(item));
        if (declared->name.isEmpty())
            return info.fault("[{}::fields] Expected non-empty field's name.");
        if (lintPublic && !declared->name.startsWith('_')) {
            info.warn(info.message("[defclass] [{}::fields] The persistent field doesn't marked as private: {}.",
                                   declared->name));
        }

        field_info field{.name = declared->name};
        copy_description(field, declared->value);
        field.local = kind == Kind::fields_local;
        field.versioned = kind == Kind::fields_versioned;
        field.persistent = kind != Kind::fields;
        if (field.persistent)
            ZELK_TRY(check_persistent_type(info, field));
        info.defined_fields.push_back(std::move(field));
    }
    return {};
}

Result<None> read_methods(class_info& info, Kind kind, entry_items items)
{
    for (Any const& item : items) {
        auto const method = as_named<I_Callable_Generic>(item);
        if (!method)
            return info.fault("[{}::methods] Expected callable objects as methods.");
        if (method->name.isEmpty())
            return info.fault("[{}::methods] Unable to use anonymous function as method.");
        // The constructor is among the primary members of a class, whatever kind of callable it is.
        auto const constructor = unchecked_cast<I_Callable_Generic>(method->value);
        if (method->name == "__init__" && importance_level(constructor) == DEFAULT_IMPORTANCE)
            set_importance_level(constructor, PRIMARY_IMPORTANCE);
        define_method(info, *method, kind == Kind::methods_final);
    }
    return {};
}

Result<None> read_methods_abstract(class_info& info, Kind, entry_items items)
{
    bool const lint = is_warning_enabled(WarningID::CLASS_ABSTRACT_METHOD_WITHOUT_SIGNATURE);
    auto const lintUnsigned = [&](String const& name) {
        if (lint && name != "__init__")
            info.warn(info.message("[defclass] [{}::{}] Abstract method without signature.", name));
    };
    for (Any const& item : items) {
        auto method = as_named<I_Callable_Generic>(item);
        if (method && method->name.isEmpty())
            return info.fault("[{}::methods_abstract] Expected non-anonymous abstract function.");
        if (method) {
            auto const* callable = object_if<object_value_callable>(method->value);
            if (callable && !object_of(callable->attribute(object_value_callable::Attribute::SIGNATURE)))
                lintUnsigned(method->name);
        } else {
            auto const name = String::cast(item);
            if (!name)
                return info.fault("[{}::methods_abstract] Invalid entry.");
            if (name.unwrap().isEmpty())
                return info.fault("[{}::methods_abstract] Expected non-empty name for an anonymous function.");
            if (info.methods.defined_abstract.contains(meta_method_untyped(name.unwrap())))
                continue;
            lintUnsigned(name.unwrap());
            method = {name.unwrap(), method_builder(name.unwrap(), Any::descriptor, {}).to_method()};
        }
        info.methods.defined_abstract.insert(meta_method_untyped(method->name), {.value = method->value});
    }
    return {};
}

Result<None> read_methods_override(class_info& info, Kind kind, entry_items items)
{
    auto const read = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const method = as_named<I_Callable_Generic>(item);
        if (!method)
            return info.fault("[{}::methods_override] Invalid methods_override entry.");
        if (method->name.isEmpty())
            return info.fault("[{}::methods_override] Expected non-anonymous function.");
        define_method(info, *method, kind == Kind::methods_override_final);
        info.methods.parents.insert(meta_method_untyped(method->name), parent);
        return {};
    };
    return for_each_under_parent(info, items, "[{}::methods_override] Invalid 'methods_override' entry.", read);
}

Result<None> read_methods_inherit(class_info& info, Kind, entry_items items)
{
    auto const read = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const inherited = as_inherited_method(item);
        if (!inherited || inherited->name.isEmpty())
            return info.fault("[{}::methods_inherit] Expected non-anonymous function.");
        meta_method_untyped const key(inherited->name);
        member const* const found = object_as<object_value_class>(parent).find_method(key);
        if (!found) {
            return info.fault("[{}::methods_inherit] Method '{}' not found in parent class '{}'.", inherited->name,
                              unchecked_cast<Class_Generic>(parent).name());
        }
        auto const original = unchecked_cast<I_Callable_Generic>(found->value);
        named_item copy{inherited->name, copy_inherited_method(original)};
        auto const copied = unchecked_cast<I_Callable_Generic>(copy.value);
        copied.setDeclaringContext(original.declaringContext());
        if (auto* made = object_if<object_value_callable>(copy.value); made && object_of(inherited->value)) {
            auto const carrier = unchecked_cast<I_Callable_Generic>(inherited->value);
            copied.setDeclaringContext(carrier.declaringContext());
            if (String const doc = I_HasDoc::cast(carrier).unwrap().doc(); !doc.isEmpty())
                made->set_attribute(object_value_callable::Attribute::DOC, doc);
            if (int32_t const importance = importance_level(carrier); importance != DEFAULT_IMPORTANCE)
                made->set_importance(importance);
        }
        define_method(info, copy, false);
        info.methods.parents.insert(key, parent);
        return {};
    };
    return for_each_under_parent(info, items, "[{}::methods_inherit] Invalid 'methods_inherit' entry.", read);
}

Result<None> read_properties(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        auto property = as_named<Property>(item);
        if (!property)
            property = as_property_declaration(item);
        // A pair is refused for an empty name before its second element is looked at.
        if (!property && !is_pair_named(item, String()))
            return info.fault("[{}::properties] Invalid entry: {}.", item);
        if (!property || property->name.isEmpty())
            return info.fault("[{}::properties] Expected non-empty name of a property.");
        info.properties.defined.insert(meta_property_untyped(property->name), {.value = property->value});
    }
    return {};
}

Result<None> read_properties_abstract(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        auto property = as_named<Property>(item);
        if (!property)
            property = as_pair<Property>(item);
        if (!property)
            return info.fault("[{}::properties_abstract] Invalid entry.");
        if (property->name.isEmpty())
            return info.fault("[{}::properties_abstract] Expected non-anonymous property.");
        info.properties.defined_abstract.insert(meta_property_untyped(property->name), {.value = property->value});
    }
    return {};
}

Result<None> read_properties_inherit(class_info& info, Kind, entry_items items)
{
    auto const read = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const inherited = as_inherited_property(item);
        if (!inherited)
            return info.fault("[{}::properties_inherit] Expected property but found: {}.", display(item));
        if (is<String>(item) && inherited->name.isEmpty())
            return info.fault("[{}::properties_inherit] Expected non-empty name of a property.");
        meta_property_untyped const key(inherited->name);
        member const* const found = object_as<object_value_class>(parent).find_property(key);
        if (!found) {
            return info.fault("[{}::properties_inherit] Property '{}' not found in parent class '{}'.", inherited->name,
                              unchecked_cast<Class_Generic>(parent).name());
        }
        auto const original = unchecked_cast<Property>(found->value);
        // A clone shares the annotation map of its original; the copy that the class takes over gets its own.
        Property const copy = original.clone();
        set_slot_value(copy, Property::$_annotations.index, Any());
        if (object_of(inherited->value)) {
            auto const carrier = unchecked_cast<Property>(inherited->value);
            if (String const doc = carrier.doc(); !doc.isEmpty())
                copy.setDoc(doc);
            if (Importance const importance = carrier.importance(); importance != Importance::DEFAULT)
                copy.setImportance(importance);
        }
        copy_annotations(original, copy);
        info.properties.defined.insert(key, {.value = copy});
        info.properties.parents.insert(key, parent);
        return {};
    };
    return for_each_under_parent(info, items, "[{}::properties_inherit] Invalid entry.", read);
}

Result<None> read_properties_override(class_info& info, Kind, entry_items items)
{
    auto const read = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const property = as_property_declaration(item);
        if (!property)
            return info.fault("[{}::properties_override] Expected property but found: {}.", display(item));
        if (is<String>(item) && property->name.isEmpty())
            return info.fault("[{}::properties] Expected non-empty name of a property.");
        meta_property_untyped const key = property->name;
        info.properties.defined.insert(key, {.value = property->value});
        info.properties.parents.insert(key, parent);
        return {};
    };
    return for_each_under_parent(info, items, "[{}::properties_override] Invalid entry.", read);
}

Result<None> read_deletions(class_info& info, Kind kind, entry_items items)
{
    auto const deleteMethod = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const name = String::cast(item);
        auto const method = name ? named_item{name.unwrap(), {}} : as_named<I_Callable_Generic>(item);
        if (!method)
            return info.fault("[{}::methods_delete] Invalid entry.");
        if (method->name.isEmpty()) {
            return info.fault(name ? "[{}::methods_delete] Expected non-empty name."
                                   : "[{}::methods_delete] Expected non-anonymous function.");
        }
        info.methods.deleted.insert(meta_method_untyped(method->name), parent);
        return {};
    };
    auto const deleteProperty = [&](Any const& parent, Any const& item) -> Result<None> {
        auto const name = String::cast(item);
        auto const property = name ? named_item{name.unwrap(), {}} : as_pair<Any>(item);
        if (!property)
            return info.fault("[{}::properties_delete] Invalid entry.");
        info.properties.deleted.insert(meta_property_untyped(property->name), parent);
        return {};
    };
    if (kind == Kind::methods_delete)
        return for_each_under_parent(info, items, "[{}::methods_delete] Invalid 'methods_delete' entry.", deleteMethod);
    return for_each_under_parent(info, items, "[{}::properties_delete] Invalid entry.", deleteProperty);
}

} // namespace zelk::internal
