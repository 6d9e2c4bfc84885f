// The checks that a definition, read and merged with its parents, passes before its class is made.

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/definitions/class_info.h"
#include "zelk/objects/member_accessors.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_callable_constant.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/values/string_builder.h"

#include <algorithm>

namespace zelk::internal {
namespace {

using class_set = hash_table<object_value_class const*, bool>;

constexpr size_t MOST_FIELDS = 255;

/// The texts of the rules on the marks that name a parent: a deletion, or an override or inheritance.
struct mark_texts {
    char const* not_found;
    char const* wrong_parent;
    char const* in_the_class_itself; ///< null where an empty path is just another wrong parent
};

/// Where methods and properties differ; every rule is otherwise the same.
struct member_family {
    bool is_method;
    declared_members class_info::* declared;
    member_table class_members::* table;
    mark_texts deleted;
    mark_texts parents;
    char const* not_marked;
};

constexpr member_family METHODS{
    true,
    &class_info::methods,
    &class_members::methods,
    {"[methods_delete] [{}] The method not found: {}.",
     "[defclass] [methods_delete] [{}] The method '{}' marked as child method of '{}', but really is child method of: "
     "{}.",
     nullptr},
    {"[{}] The method marked as 'overridden' but not override: {}.",
     "[defclass] [{}] The method '{}' marked as overridden from '{}', but really overrides method from: {}.",
     "[defclass] [{}] The method '{}' marked as overridden from '{}', but really defined in the class itself."},
    "[{}] The method not marked as 'overridden': {}.{}.",
};

constexpr member_family PROPERTIES{
    false,
    &class_info::properties,
    &class_members::properties,
    {"[{}] The property marked as 'deleted' but not presents into parent classes: {}.",
     "[defclass] [properties_delete] [{}] The property '{}' marked as child method of '{}', but really is child "
     "property of: {}.",
     nullptr},
    {"[{}] The property marked as 'overridden' but not override: {}.",
     "[defclass] [{}] The property '{}' marked as overridden from '{}', but really overrides property from: {}.",
     "[defclass] [{}] The property '{}' marked as overridden from '{}', but really defined in the class itself."},
    "[{}] The property not marked as 'overridden': {}.{}.",
};

object_value_class const& class_at(Any const& type)
{
    return object_as<object_value_class>(type);
}

member_table const& table_of(object_value_class const& type, member_family const& family)
{
    return type.members().*family.table;
}

/// The member as the class has it: implemented, else still abstract.
member const* member_of(object_value_class const& type, member_family const& family, member_key key)
{
    auto const& table = table_of(type, family);
    member const* found = table.concrete.find(key);
    return found ? found : table.abstract.find(key);
}

class_set inheritance_path(class_info const& info, member_family const& family, member_key key)
{
    class_set path;
    for (Any const& value : info.parents) {
        auto const& parent = class_at(value);
        member const* found = member_of(parent, family, key);
        if (!found || !found->origin)
            continue;
        path.insert(found->origin, true);
        path.insert(&parent, true);
        for (Any const& ancestor : parent.hierarchy().ancestors) {
            if (class_at(ancestor).is_ancestor(*found->origin))
                path.insert(&class_at(ancestor), true);
        }
    }
    return path;
}

String joined_names(class_set const& classes)
{
    string_builder text;
    bool first = true;
    for (auto const& [type, present] : classes) {
        text.append(first ? "" : ", ").append(type->name());
        first = false;
    }
    return text.build();
}

bool is_independent(Any const& callable)
{
    auto const handle = I_Callable_Generic::cast(callable);
    return handle && handle.unwrap().isIndependent();
}

bool is_method_pointer(Any const& callable)
{
    auto const* function = object_if<object_value_callable>(callable);
    return function && function->is_method_pointer();
}

/// An override of a method the class writes itself: it keeps to the overridden one's independence, and takes over
/// what it does not state.
Result<None> complete_own_method(class_info const& info, object_value_class const& named, member_key key)
{
    member const* regular = named.find_method(meta_method_untyped(key));
    if (regular && is_method_pointer(regular->value))
        return info.fault("[{}] It's too dangerous to override method created from pointer to a C++ method: {}.",
                          key.name());
    member const* own = info.methods.defined.find(key);
    member const* overridden = regular ? regular : named.members().methods.abstract.find(key);
    if (!own || !overridden)
        return {};
    bool const mixed = is_independent(own->value) != is_independent(overridden->value);
    if (mixed && key.name() != "__init__" && !class_info::is_independence_exempt(own->value) &&
        !class_info::is_independence_exempt(overridden->value))
        return info.fault("[{}] Independent method must not override regular and vise versa: {}.", key.name());
    class_info::update_child_method(own->value, overridden->value);
    return {};
}

void complete_own_property(class_info const& info, object_value_class const& named, member_key key)
{
    member const* own = info.properties.defined.find(key);
    member const* overridden = member_of(named, PROPERTIES, key);
    if (own && overridden)
        class_info::update_child_property(own->value, overridden->value);
}

void update_child(member_family const& family, Any const& child, Any const& parent)
{
    if (family.is_method)
        class_info::update_child_method(child, parent);
    else
        class_info::update_child_property(child, parent);
}

/// Each mark must name an ancestor that provides the member and through which the member reaches the class.
Result<None> check_marks(class_info const& info, member_family const& family, bool parentMarks)
{
    auto const& declared = info.*family.declared;
    auto const& marks = parentMarks ? declared.parents : declared.deleted;
    mark_texts const& texts = parentMarks ? family.parents : family.deleted;
    class_hierarchy ancestry;
    ancestry.add_parents(info.parents);

    for (auto const& [key, mark] : marks) {
        auto const& named = class_at(mark);
        if (!ancestry.ancestor_set.contains(&named) || !member_of(named, family, key))
            return info.fault(texts.not_found, key.name());
        if (parentMarks && family.is_method)
            ZELK_TRY(complete_own_method(info, named, key));
        else if (parentMarks)
            complete_own_property(info, named, key);
        class_set const path = inheritance_path(info, family, key);
        if (path.contains(&named))
            continue;
        if (path.empty() && texts.in_the_class_itself)
            return info.fault(texts.in_the_class_itself, key.name(), named.name());
        return info.fault(texts.wrong_parent, key.name(), named.name(), joined_names(path));
    }
    return {};
}

/// A member that the class writes, and that a parent has, is to be marked as an override; an abstract one that the
/// class restates takes over what it does not state.
Result<None> check_overrides(class_info const& info, member_family const& family)
{
    auto const& declared = info.*family.declared;
    for (auto const& [key, own] : declared.defined) {
        if (declared.parents.contains(key))
            continue;
        for (Any const& value : info.parents) {
            if (member_of(class_at(value), family, key))
                return info.fault(family.not_marked, class_at(value).name(), key.name());
        }
    }
    for (auto const& [key, own] : declared.defined_abstract) {
        for (Any const& value : info.parents) {
            auto const& table = table_of(class_at(value), family);
            member const* found = table.abstract.find(key);
            if (!found)
                found = table.concrete.find(key);
            if (found) {
                update_child(family, own.value, found->value);
                break;
            }
        }
    }
    return {};
}

String unimplemented(member_map const& abstract)
{
    string_builder text;
    bool first = true;
    for (auto const& [key, member] : abstract) {
        text.append(first ? "" : ", ");
        if (member.origin)
            text.append(member.origin->name()).append(".");
        text.append(key.name());
        first = false;
    }
    return text.build();
}

Result<None> check_abstract_mark(class_info const& info)
{
    auto const& methods = info.members.methods.abstract;
    auto const& properties = info.members.properties.abstract;
    if (info.abstract) {
        if (methods.empty() && properties.empty())
            return info.fault("[{}] No need to define the class as abstract.");
    } else if (!methods.empty()) {
        return info.fault("[{}] Unimplemented methods: {}.", unimplemented(methods));
    } else if (!properties.empty()) {
        return info.fault("[{}] Unimplemented properties: {}.", unimplemented(properties));
    }
    return {};
}

Result<None> check_definition_operation(class_info const& info)
{
    int32_t const count = info.members.parameter_count;
    if (!info.extension && info.generic && count == 0)
        return info.fault("[{}] Use defclass to define a regular class.");
    if (!info.extension && !info.generic && count != 0)
        return info.fault("[{}] Use defgeneric to define a generic.");
    return {};
}

Result<None> check_parameter_defaults(class_info const& info)
{
    size_t const defaults = info.members.parameter_defaults.size();
    if (defaults == 0)
        return {};
    if (!info.generic)
        return info.fault("[{}] For regular classes default parameters should be specified by '__init__' method.");
    int32_t const count = info.members.parameter_count;
    if (count > 0 && defaults > static_cast<size_t>(count))
        return info.fault("[{}] Too many default parameters.");
    return {};
}

Result<None> check_method_pointers(class_info const& info)
{
    for (auto const& [key, method] : info.methods.defined) {
        if (is_independent(method.value) && is_method_pointer(method.value))
            return info.fault("[{}] Independent method must not be created from method pointer: {}.", key.name());
    }
    return {};
}

/// A getter takes the object, unless it is independent; a setter takes the object and the value, or just the value.
/// A constant takes whatever it is given.
bool takes_parameters(Any const& callable, bool getter)
{
    auto const handle = I_Callable_Generic::cast(callable);
    if (!handle)
        return false;
    if (auto const* function = object_if<object_value_callable>(callable); function && function->is_value())
        return true;
    int32_t const count = handle.unwrap().parameterCount();
    if (!getter)
        return count < 0 || count == 1 || count == 2;
    return handle.unwrap().isIndependent() ? count <= 0 : count < 0 || count == 1;
}

bool has_field(class_info const& info, meta_field_untyped name)
{
    return std::ranges::any_of(info.members.fields, [&](field_info const& field) { return field.name == name; });
}

bool valid_getter(class_info const& info, Any const& getter)
{
    if (Class_Generic::cast(getter))
        return true;
    if (!takes_parameters(getter, true))
        return false;
    if (auto const* field = field_read_by(getter); field && !has_field(info, field->key))
        return false;
    auto const* method = method_called_by(getter);
    auto const& methods = info.members.methods;
    return !method || methods.concrete.contains(*method) || methods.abstract.contains(*method);
}

bool valid_setter(class_info const& info, Any const& setter)
{
    if (!object_of(setter) || is_plain_none(setter))
        return true;
    auto const* field = field_written_by(setter);
    return takes_parameters(setter, false) && (!field || has_field(info, field->key));
}

} // namespace

Result<None> class_info::validate()
{
    bool const ofAbstractClass =
        object_of(extended_class) && unchecked_cast<Class_Generic>(extended_class).isAbstract();
    ZELK_TRY(check_definition_operation(*this));
    if (!ofAbstractClass)
        ZELK_TRY(check_abstract_mark(*this));
    if (members.fields.size() > MOST_FIELDS)
        return fault("[{}] Too many fields in the class.");
    ZELK_TRY(check_parameter_defaults(*this));
    ZELK_TRY(check_method_pointers(*this));
    ZELK_TRY(validate_methods_delete());
    ZELK_TRY(validate_methods_parents());
    ZELK_TRY(validate_abstract_functions());
    ZELK_TRY(validate_property_accessors());
    ZELK_TRY(validate_properties_delete());
    ZELK_TRY(validate_properties_parents());
    ZELK_TRY(validate_extension());
    ZELK_TRY(validate_fixed_fields());
    for (Any const& parent : parents) {
        if (class_at(parent).members().finalized && object_of(parent) != object_of(extended_class))
            return fault("[{}] Unable to use finalized class '{}' as parent.", class_at(parent).name());
    }
    return validate_generic_parents();
}

Result<None> class_info::validate_methods_delete()
{
    return check_marks(*this, METHODS, false);
}

Result<None> class_info::validate_methods_parents()
{
    ZELK_TRY(check_marks(*this, METHODS, true));
    return check_overrides(*this, METHODS);
}

Result<None> class_info::validate_properties_delete()
{
    return check_marks(*this, PROPERTIES, false);
}

Result<None> class_info::validate_properties_parents()
{
    ZELK_TRY(check_marks(*this, PROPERTIES, true));
    return check_overrides(*this, PROPERTIES);
}

Result<None> class_info::validate_abstract_functions() const
{
    for (auto const& [key, method] : methods.defined) {
        if (is_abstract_function(method.value))
            return fault("[{}] Unable to use abstract function '{}' as method.", key.name());
    }
    return {};
}

Result<None> class_info::validate_property_accessors() const
{
    for (auto const& [key, property] : properties.defined) {
        if (!valid_getter(*this, slot_value(property.value, Property::$_getter.index)))
            return fault("[{}] The property has invalid getter: {}.", key.name());
        if (!valid_setter(*this, slot_value(property.value, Property::$_setter.index)))
            return fault("[{}] The property has invalid setter: {}.", key.name());
    }
    return {};
}

Result<None> class_info::validate_extension() const
{
    if (!extension)
        return {};
    if (!object_of(extended_class))
        return fault("[{}] Unable to add extension to a non-class object.");
    if (!modules.empty())
        return fault("[{}] Extension cannot change module of a class.");
    return {};
}

Result<None> class_info::validate_fixed_fields() const
{
    bool anyFixed = false;
    for (size_t index = 0; index < members.fields.size(); ++index) {
        auto const& field = members.fields[index];
        if (!field.fixed_index)
            continue;
        anyFixed = true;
        if (*field.fixed_index != index) {
            return fault("[{}] The fixed field '{}' has index {}, but expected {}.", field.name.name(),
                         static_cast<int64_t>(index), static_cast<int64_t>(*field.fixed_index));
        }
    }
    auto const& methods = members.methods.concrete;
    if (anyFixed && (methods.contains(meta_method_untyped("__fieldValue__")) ||
                     methods.contains(meta_method_untyped("__setFieldValue__"))))
        return fault("[{}] Unable to use magic methods '__fieldValue__' and '__setFieldValue__' in class with fixed "
                     "fields.");
    return {};
}

Result<None> class_info::validate_generic_parents() const
{
    for (Any const& value : parents) {
        auto const& parent = class_at(value);
        if (!parent.is_generic() || (extension && object_of(value) == object_of(extended_class)))
            continue;
        auto const names = [&](instantiation_rule const& rule) { return object_of(rule.generic) == &parent; };
        auto const instantiates = [&](Any const& other) { return class_at(other).parent_generic() == &parent; };
        if (std::ranges::none_of(members.instantiates, names) && std::ranges::none_of(parents, instantiates))
            return fault("[{}] The parent generic class must be instantiated: {}.", parent.name());
    }
    return {};
}

class_set class_info::inheritance_path_of_method(meta_method_untyped name) const
{
    return inheritance_path(*this, METHODS, name);
}

class_set class_info::inheritance_path_of_property(meta_property_untyped name) const
{
    return inheritance_path(*this, PROPERTIES, name);
}

bool class_info::is_independence_exempt(Any const& callable)
{
    auto const handle = I_Callable_Generic::cast(callable);
    return dynamic_cast<object_value_callable_constant const*>(object_of(callable)) ||
           (handle && handle.unwrap().parameterCount() < 0);
}

} // namespace zelk::internal
