/*
 * Turns the member tables and fields of a class into the lookup data that calls and field reads
 * use, and extends the ancestor lists of a class by new parents. The derived data is rebuilt from
 * scratch on each run of derive(), so it has to run again after the tables or fields change. Its
 * steps feed one another: field indexes serve the search for plain getters, property getters serve
 * the magic members, and these decide which slot arrays are filled. Hierarchies are extended
 * separately, by copying from parents whose own hierarchies are already complete.
 */
#include "zelk/objects/class_members.h"

#include "zelk/classes/Property.h"
#include "zelk/objects/member_accessors.h"
#include "zelk/objects/object_value_callable_abstract.h"
#include "zelk/objects/object_value_class.h"

#include <algorithm>

namespace zelk::internal {
namespace {

/// In the order of `Magic`.
constinit key_literal const MAGIC_NAMES[] = {
    key_literal("__compare__"),        key_literal("__display__"),       key_literal("__fieldValue__"),
    key_literal("__freeze__"),         key_literal("__init__"),          key_literal("__insertMethod__"),
    key_literal("__insertProperty__"), key_literal("__isSame__"),        key_literal("__loadField__"),
    key_literal("loadObject"),         key_literal("loadedObject"),      key_literal("__method__"),
    key_literal("__notifyWatchers__"), key_literal("__ownMethod__"),     key_literal("__ownMethods__"),
    key_literal("__ownProperties__"),  key_literal("__ownProperty__"),   key_literal("__property__"),
    key_literal("__propertyValue__"),  key_literal("__prototype__"),     key_literal("__removeMethod__"),
    key_literal("__removeProperty__"), key_literal("__setFieldValue__"), key_literal("__setPropertyValue__"),
    key_literal("__setPrototype__"),   key_literal("toString"),          key_literal("__tryConvertTo__"),
    key_literal("__tryFrom__"),        key_literal("__class__"),         key_literal("__hash__"),
};
// This catches a missing name but not a swapped one, which would bind a hook to the wrong member.
static_assert(std::size(MAGIC_NAMES) == static_cast<size_t>(Magic::COUNT));

// Indexes from CLASS_GETTER on are sought among the properties and answer the getter, which is
// empty until derive() has filled it. An abstract function counts as not found.
Any find_magic_at(class_members const& members, size_t index)
{
    bool const isGetter = index >= static_cast<size_t>(Magic::CLASS_GETTER);
    auto const& table = isGetter ? members.properties : members.methods;
    auto const* found =
        table.concrete.find(MAGIC_NAMES[index].key(isGetter ? MemberKind::PROPERTY : MemberKind::METHOD));
    if (!found)
        return {};
    Any const& callable = isGetter ? found->getter : found->value;
    return is_abstract_function(callable) ? Any() : callable;
}

// Answers null when the callable is no plain field read or its field is not in `field_indexes`.
// The pointer goes into `fields`, so it holds only until that vector is resized.
field_info* field_read(class_members& members, Any const& callable)
{
    auto const* field = field_read_by(callable);
    auto const* index = field ? members.field_indexes.find(field->key) : nullptr;
    return index ? &members.fields[*index] : nullptr;
}

// Compares object identity, not value.
bool holds_object(std::vector<Any> const& values, Any const& value)
{
    return std::ranges::find(values, object_of(value), object_of) != values.end();
}

} // namespace

Any class_members::find_magic(Magic which) const
{
    return find_magic_at(*this, static_cast<size_t>(which));
}

void class_members::derive()
{
    field_indexes = {};
    for (uint32_t index = 0; index < fields.size(); ++index) {
        field_indexes.insert(fields[index].name, index);
        fields[index].method_getters.clear();
        fields[index].property_getters.clear();
    }
    for (auto const& [key, method] : methods.concrete) {
        if (auto* field = field_read(*this, method.value))
            field->method_getters.push_back(key);
    }
    // Getters must be set before the magic members are collected, because CLASS_GETTER and
    // HASH_GETTER are read from them.
    for (auto& [key, property] : properties.concrete) {
        property.getter = borrow<Property>(property.value)->getter();
        property.setter = borrow<Property>(property.value)->setter();
        if (auto* field = field_read(*this, property.getter))
            field->property_getters.push_back(key);
    }
    for (size_t index = 0; index < magic_members.size(); ++index)
        magic_members[index] = find_magic_at(*this, index);
    // A class that decides its methods in its own way keeps only the hooks through which it does: every other member
    // is looked up by name, through them.
    if (decides_methods()) {
        // find_magic still finds these five, as it reads the tables and not `magic_members`.
        for (Magic const named :
             {Magic::LOAD_OBJECT, Magic::LOADED_OBJECT, Magic::TO_STRING, Magic::TRY_CONVERT_TO, Magic::TRY_FROM})
            magic_members[static_cast<size_t>(named)] = {};
    }
    method_slots = {};
    property_slots = {};
    field_slots = {};
    // Probes must match those of slotted(): from slot 14 of 16 they are 14, 15, 0 and 1. A lookup
    // stops at the first empty slot, so an entry may not be cleared singly once others were placed
    // past it.
    auto const place = [](member_slots& slots, member_key key, member_slot entry) {
        size_t const first = member_map::spread(key.id(), METHOD_SLOT_BITS);
        for (size_t step = 0; step < SLOT_PROBES; ++step) {
            if (member_slot& slot = slots[(first + step) % slots.size()]; slot.key == 0) {
                slot = std::move(entry);
                return true;
            }
        }
        // A method or property left out here is still in its table, where the caller looks next;
        // for a field the result clears `fields_slotted`.
        return false;
    };
    fields_slotted = true;
    // place() stands left of the && so that the remaining fields still get their slots after one
    // has failed.
    for (auto const& [key, index] : field_indexes)
        fields_slotted = place(field_slots, key, {key.id(), {}, index}) && fields_slotted;
    if (!magic(Magic::PROPERTY_VALUE) && !magic(Magic::PROPERTY)) {
        for (auto const& [key, property] : properties.concrete) {
            if (!object_of(property.getter))
                continue;
            // A getter called without self, as an independent one is, reads no field of it.
            auto const* field = field_read_by(property.getter);
            bool const direct =
                field && field->is_fixed() && !object_as<object_value_callable>(property.getter).is_independent();
            place(property_slots, key, {key.id(), property.getter, direct ? field->index : NO_FIELD_SLOT});
        }
    }
    // The method slots were emptied above and stay so, which sends each lookup to the hooks.
    if (decides_methods())
        return;
    for (auto const& [key, method] : methods.concrete)
        place(method_slots, key, {key.id(), method.value});
}

// Two passes keep direct parents ahead of remoter ancestors: adding A with ancestors X, Y and B
// with X, Z to an empty hierarchy gives A, B, X, Y, Z. Ancestors that a parent gains later are not
// picked up.
void class_hierarchy::add_parents(std::span<Any const> added)
{
    for (Any const& parent : added) {
        if (!holds_object(parents, parent))
            parents.push_back(parent);
        add_ancestor(parent);
    }
    for (Any const& parent : added) {
        for (Any const& ancestor : object_as<object_value_class>(parent).hierarchy().ancestors)
            add_ancestor(ancestor);
    }
}

void class_hierarchy::add_ancestor(Any const& ancestor)
{
    if (holds_object(ancestors, ancestor))
        return;
    auto const& type = object_as<object_value_class>(ancestor);
    ancestors.push_back(ancestor);
    ancestor_set.insert(&type, true);
    // The generic class joins only the set, not the `ancestors` list, so a membership test on the
    // set succeeds for it too.
    if (type.parent_generic())
        ancestor_set.insert(type.parent_generic(), true);
}

} // namespace zelk::internal
