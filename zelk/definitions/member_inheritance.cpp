// Merges the members that a definition declares with those of its parents.

#include "zelk/core/Error.h"
#include "zelk/definitions/class_info.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_class.h"

#include <algorithm>

namespace zelk::internal {
namespace {

/// Where methods and properties differ; every rule is otherwise the same.
struct member_family {
    char const* noun;
    declared_members class_info::* declared;
    member_table class_members::* table;
    /// Two parents may offer one property as two equal objects; a method they share is one object.
    bool alike_by_value;
};

constexpr member_family METHODS{"Method", &class_info::methods, &class_members::methods, false};
constexpr member_family PROPERTIES{"Property", &class_info::properties, &class_members::properties, true};

bool alike(member_family const& family, Any const& present, Any const& offered)
{
    return family.alike_by_value ? present == offered : is_same(present, offered);
}

Result<None> inherit_member(class_info& info, member_family const& family, object_value_class const& parent,
                            member_key key, member const& offered)
{
    auto const& declared = info.*family.declared;
    auto& members = info.members.*family.table;
    bool const overridden = declared.defined.contains(key) || declared.defined_abstract.contains(key);
    if (overridden || declared.deleted.contains(key)) {
        if (!offered.is_final)
            return {};
        // What an unchecked class puts in the place of a final member stays final for its own children.
        if (info.unchecked) {
            for (member_map* table : {&members.concrete, &members.abstract}) {
                if (member* own = table->find(key))
                    own->is_final = true;
            }
            return {};
        }
        return info.fault("[{}] Method '{}' is finalized in parent class '{}' and can not be {}.", key.name(),
                          parent.name(), overridden ? "overridden" : "deleted");
    }

    auto& table = members.concrete;
    member* present = table.find(key);
    if (!present) {
        table.insert(key, offered);
        return {};
    }
    bool const isFinal = present->is_final || offered.is_final;
    if (offered.origin->is_ancestor(*present->origin)) {
        *present = offered;
    } else if (!present->origin->is_or_derives_from(*offered.origin) && !info.unchecked &&
               !alike(family, present->value, offered.value)) {
        return info.fault("[{}] {} '{}' found in two parents - {} and {}, but not overridden.", family.noun, key.name(),
                          offered.origin->name(), present->origin->name());
    }
    present->is_final = isFinal;
    return {};
}

Result<None> inherit_family(class_info& info, member_family const& family)
{
    auto const& declared = info.*family.declared;
    auto& table = info.members.*family.table;
    table = {declared.defined, declared.defined_abstract};

    for (Any const& value : info.parents) {
        auto const& parent = object_as<object_value_class>(value);
        for (auto const& [key, offered] : (parent.members().*family.table).concrete)
            ZELK_TRY(inherit_member(info, family, parent, key, offered));
    }
    for (Any const& parent : info.parents) {
        for (auto const& [key, offered] : (object_as<object_value_class>(parent).members().*family.table).abstract) {
            if (!declared.deleted.contains(key) && !table.concrete.contains(key))
                table.abstract.insert(key, offered);
        }
    }
    return {};
}

/// A class property of a parent is a property both of its class object and of its instances.
Result<None> inherit_class_properties(class_info& info)
{
    auto const declared = info.class_properties;
    for (Any const& value : info.parents) {
        auto const& parent = object_as<object_value_class>(value);
        if (!parent.has_dynamic_properties())
            continue;
        for (auto const& [key, offered] : parent.members().properties.concrete) {
            Any const property = parent.dynamic_property(meta_property_untyped(key));
            if (!object_of(property) || declared.contains(key) || info.class_properties.insert(key, property))
                continue;
            if (!info.unchecked && *info.class_properties.find(key) != property)
                return info.fault("[{}] Class property '{}' found in some parents but not overridden.", key.name());
        }
    }
    return {};
}

field_info const* find_field(std::vector<field_info> const& fields, member_key name)
{
    auto const found = std::ranges::find_if(fields, [&](field_info const& field) { return field.name == name; });
    return found == fields.end() ? nullptr : &*found;
}

/// Moves each own field that has a fixed index to it, by exchanges.
Result<None> place_fixed_fields(class_info& info)
{
    auto& own = info.defined_fields;
    size_t const first = info.members.fields.size();
    size_t const total = first + own.size();
    auto const hasOwnSlot = [&](field_info const& field) {
        return field.fixed_index && *field.fixed_index >= first && *field.fixed_index < total;
    };

    for (auto const& field : own) {
        if (!field.fixed_index || hasOwnSlot(field) || info.unchecked)
            continue;
        return info.fault(
            *field.fixed_index < first
                ? "[{}] The field '{}' has fixed index {} that is already used by parent class."
                : "[{}] The field '{}' has fixed index {} that is out of range for the class with {} fields.",
            field.name.name(), *field.fixed_index, total);
    }
    for (auto& field : own) {
        while (hasOwnSlot(field) && own[*field.fixed_index - first].fixed_index != field.fixed_index)
            std::swap(field, own[*field.fixed_index - first]);
    }
    return {};
}

Result<None> inherit_fields(class_info& info)
{
    auto& fields = info.members.fields;
    for (Any const& value : info.parents) {
        auto const& parent = object_as<object_value_class>(value);
        for (auto const& field : parent.members().fields) {
            auto const* present = find_field(fields, field.name);
            if (!present)
                fields.push_back(field);
            else if (present->defining_class != field.defining_class && !info.unchecked)
                return info.fault("[{}] Field name '{}' already used in the parent class '{}'.", field.name.name(),
                                  parent.name());
        }
    }
    ZELK_TRY(place_fixed_fields(info));
    for (auto const& field : info.defined_fields) {
        if (!find_field(fields, field.name))
            fields.push_back(field);
        else if (!info.unchecked)
            return info.fault("[{}] Field name '{}' already used in the parent class.", field.name.name());
    }
    return {};
}

} // namespace

Result<None> inherit_members(class_info& info)
{
    ZELK_TRY(inherit_family(info, METHODS));
    ZELK_TRY(inherit_class_properties(info));
    ZELK_TRY(inherit_fields(info));
    return inherit_family(info, PROPERTIES);
}

} // namespace zelk::internal
