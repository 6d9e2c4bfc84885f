// The readers of the entries that declare fields, methods and properties.

#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/Property.h"
#include "zelk/internal/class_info.h"
#include "zelk/internal/method_builder.h"
#include "zelk/internal/object_value_callable.h"
#include "zelk/internal/object_value_instance.h"
#include "zelk/internal/object_value_multimethod.h"
#include "zelk/internal/object_value_sequence.h"
#include "zelk/internal/property_builder.h"
#include "zelk/modules/display.h"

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

/// A `T` that carries its own name, which is empty if it has none.
template <class T>
std::optional<named_item> as_named(Any const& item)
{
    auto const value = T::cast(item);
    if (!value)
        return std::nullopt;
    auto const named = I_HasName::cast(value);
    return named_item{named ? named.unwrap().name() : String(), value};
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
    info.indexed = is_true(slot_value(field, Field::$_indexed.index));
    if (auto const index = Integer::cast(slot_value(field, Field::$_fixedIndex.index)))
        info.fixed_index = static_cast<uint32_t>(index.unwrap().value());
}

/// A second callable under a name makes a multimethod of the two.
void define_method(class_info& info, named_item const& method, bool isFinal)
{
    auto* callable = object_if<object_value_callable>(method.value);
    if (callable && method.name == "__init__" && callable->importance() == DEFAULT_IMPORTANCE)
        callable->set_importance(PRIMARY_IMPORTANCE);
    member& defined = info.methods.defined[meta_method_untyped(method.name)];
    defined.value = object_of(defined.value) ? merge_overloads(method.name, defined.value, method.value) : method.value;
    defined.is_final |= isFinal;
}

} // namespace

Result<None> read_fields(class_info& info, Kind kind, entry_items items)
{
    if (info.extension)
        return info.fault("[{}::fields] Unable to add new fields from an extension.");
    for (Any const& item : items) {
        auto const name = String::cast(item);
        auto const declared = name ? named_item{name.unwrap(), {}} : as_pair<Field>(item);
        if (!declared)
            return info.fault("[{}::fields] Expected field's declaration but found: {}.", display(item));
        if (declared->name.isEmpty())
            return info.fault("[{}::fields] Expected non-empty field's name.");

        field_info field{.name = declared->name};
        copy_description(field, declared->value);
        field.local = kind == Kind::fields_local;
        field.versioned = kind == Kind::fields_versioned;
        field.persistent = kind != Kind::fields;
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
        define_method(info, *method, kind == Kind::methods_final);
    }
    return {};
}

Result<None> read_methods_abstract(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        auto method = as_named<I_Callable_Generic>(item);
        if (method && method->name.isEmpty())
            return info.fault("[{}::methods_abstract] Expected non-anonymous abstract function.");
        if (!method) {
            auto const name = String::cast(item);
            if (!name)
                return info.fault("[{}::methods_abstract] Invalid entry.");
            if (name.unwrap().isEmpty())
                return info.fault("[{}::methods_abstract] Expected non-empty name for an anonymous function.");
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

Result<None> read_properties(class_info& info, Kind, entry_items items)
{
    for (Any const& item : items) {
        auto property = as_named<Property>(item);
        if (!property)
            property = as_property_declaration(item);
        if (!property)
            return info.fault("[{}::properties] Invalid entry: {}.", item);
        if (property->name.isEmpty())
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
