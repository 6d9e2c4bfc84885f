#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/base/hash_table.h"

#include <array>
#include <vector>

// What a class object holds, as plain data. The definition reader fills it; a class publishes it as a snapshot.

namespace zelk::internal {

/// The members through which a class takes over what the system does with its instances.
enum class Magic : uint8_t {
    COMPARE,
    DISPLAY,
    FIELD_VALUE,
    FREEZE,
    INIT,
    INSERT_METHOD,
    INSERT_PROPERTY,
    IS_SAME,
    LOAD_FIELD,
    LOAD_OBJECT,
    LOADED_OBJECT,
    METHOD,
    NOTIFY_WATCHERS,
    OWN_METHOD,
    OWN_METHODS,
    OWN_PROPERTIES,
    OWN_PROPERTY,
    PROPERTY,
    PROPERTY_VALUE,
    PROTOTYPE,
    REMOVE_METHOD,
    REMOVE_PROPERTY,
    SET_FIELD_VALUE,
    SET_PROPERTY_VALUE,
    SET_PROTOTYPE,
    TO_STRING,
    TRY_CONVERT_TO,
    TRY_FROM,
    CLASS_GETTER, ///< the getter of the property "__class__"
    HASH_GETTER,  ///< the getter of the property "__hash__"
    COUNT,
};

/// A method or a property of a class.
struct member {
    Any value{};                          ///< the callable or the Property
    object_value_class* origin = nullptr; ///< the class that defines it: this one or an ancestor
    bool is_final = false;
    Any getter{}; ///< of a property; derived
    Any setter{}; ///< of a property, or empty; derived
};

using member_map = hash_table<member_key, member>;

/// The methods or the properties of a class, own and inherited. The two are twins in every rule of inheritance.
struct member_table {
    member_map concrete;
    member_map abstract; ///< declared, and still to be implemented
};

struct field_info {
    meta_field_untyped name;
    object_value_class* defining_class = nullptr;
    Any type_spec{}; ///< a Type, a type text, a callable that gives a Type, or empty
    Any doc{};
    Any annotations{}; ///< a hash map, or empty
    Any initial_value{};
    Any initializer{};
    std::optional<uint32_t> fixed_index{};
    bool indexed = false;
    bool local = false;
    bool persistent = false;
    bool versioned = false;
    /// The methods and the properties that only read this field; derived.
    std::vector<member_key> method_getters{};
    std::vector<member_key> property_getters{};
};

/// Another generic class that every instantiation of a generic class instantiates too.
struct instantiation_rule {
    Any generic;
    Any map_parameters; ///< a callable from a list of Types to a list of Types, or empty to pass them on unchanged
};

/// Everything that an instantiation shares with its generic class.
struct WSHARED_API class_members {
    member_table methods;
    member_table properties;
    std::vector<field_info> fields; ///< in slot order

    std::vector<Any> finalizers;
    std::vector<Any> post_initializers;
    std::vector<Any> static_watchers;
    bool static_watchers_ignore_destroying = false; ///< every class watcher is one that does nothing with DESTROYING
    std::vector<Any> validators;

    /// Whether the death of an instance is a message that some class watcher takes.
    bool static_watchers_hear_destroying() const noexcept
    {
        return !static_watchers.empty() && !static_watchers_ignore_destroying;
    }

    Any doc;
    Any factory;       ///< makes the values of the class in place of ordinary construction
    Any type_factory;  ///< makes the Type of the class
    Any initial_value; ///< with which fields of this class's type start
    std::optional<int32_t> importance;
    bool finalized = false;

    int32_t parameter_count = 0; ///< 0 for a class that is not generic, -1 for one that takes any number
    any_vector parameter_names;
    any_vector parameter_defaults;
    std::vector<instantiation_rule> instantiates;

    /// Derived: the slot of each field, and the magic members that are not abstract.
    hash_table<member_key, uint32_t> field_indexes;
    std::array<Any, static_cast<size_t>(Magic::COUNT)> magic_members;

    /// A concrete member as a lookup by key finds it in one probe.
    struct member_slot {
        uint64_t key = 0; ///< the id of the member's key, or 0 for an empty slot
        Any value{};      ///< the method, or the getter of the property
        /// For a getter that reads a field at a fixed slot and does nothing else: that slot.
        uint32_t field_slot = NO_FIELD_SLOT;
    };
    static constexpr uint32_t NO_FIELD_SLOT = UINT32_MAX;
    static constexpr int METHOD_SLOT_BITS = 4;
    using member_slots = std::array<member_slot, size_t(1) << METHOD_SLOT_BITS>;
    /// Derived: the concrete methods, each near the slot of its key unless earlier ones took those; all empty when the
    /// class decides its methods in its own way (`__method__`, or a getter of `__class__`).
    member_slots method_slots;
    /// Derived: the getters of the concrete properties in the same way; all empty when the class decides its
    /// properties in its own way (`__property__` or `__propertyValue__`).
    member_slots property_slots;
    /// Derived: the fields in the same way, each with its slot and no value.
    member_slots field_slots;
    /// Derived: whether every field has its place in `field_slots`, so that a key missing there is no field's.
    bool fields_slotted = true;

    bool is_abstract() const noexcept { return !methods.abstract.empty() || !properties.abstract.empty(); }

    Any const* magic(Magic which) const noexcept
    {
        Any const& found = magic_members[static_cast<size_t>(which)];
        return object_of(found) ? &found : nullptr;
    }

    /// Whether the class decides its methods in its own way ("__method__", or a getter of "__class__"), so that it
    /// keeps none of its other magic members: each use looks them up by name.
    bool decides_methods() const noexcept { return magic(Magic::METHOD) || magic(Magic::CLASS_GETTER); }

    /// The concrete member of that magic name in the tables, whether kept or not; else an empty handle.
    Any find_magic(Magic which) const;

    /// The concrete method under `key` if it is in its slot; else null, and the caller asks the table.
    Any const* slotted_method(member_key key) const noexcept
    {
        member_slot const* slot = slotted(method_slots, key);
        return slot ? &slot->value : nullptr;
    }

    /// The same for the getter of a concrete property.
    member_slot const* slotted_property(member_key key) const noexcept { return slotted(property_slots, key); }

    /// The slot of the field under `key`, or -1.
    int32_t field_index(member_key key) const noexcept
    {
        if (member_slot const* slot = slotted(field_slots, key)) [[likely]]
            return static_cast<int32_t>(slot->field_slot);
        uint32_t const* index = fields_slotted ? nullptr : field_indexes.find(key);
        return index ? static_cast<int32_t>(*index) : -1;
    }

    /// A member goes to the first free one of the few slots from that of its key on, so that keys that meet in one
    /// slot are still found in a probe or two.
    static constexpr size_t SLOT_PROBES = 4;

    static member_slot const* slotted(member_slots const& slots, member_key key) noexcept
    {
        size_t const first = member_map::spread(key.id(), METHOD_SLOT_BITS);
        for (size_t step = 0; step < SLOT_PROBES; ++step) {
            member_slot const& slot = slots[(first + step) % slots.size()];
            if (slot.key == key.id())
                return &slot;
            if (slot.key == 0)
                return nullptr;
        }
        return nullptr;
    }

    /// Works out everything that is marked as derived.
    void derive();
};

/// Where a class stands among the others.
struct WSHARED_API class_hierarchy {
    std::vector<Any> parents;
    /// The parents, then the ancestors of each in turn, each class once.
    std::vector<Any> ancestors;
    /// The ancestors, and the generic class of each that is an instantiation.
    hash_table<object_value_class const*, bool> ancestor_set;

    /// Adds those of `added` that are no parents yet, and their ancestors.
    void add_parents(std::span<Any const> added);
    void add_ancestor(Any const& ancestor);
};

} // namespace zelk::internal
