#pragma once

#include "zelk/core/Error.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/objects/class_members.h"

namespace zelk::internal {

/// What a definition itself says about its methods, or about its properties.
struct declared_members {
    member_map defined;
    member_map defined_abstract;
    /// The parent from which a member is deleted, and the one in which it is overridden.
    hash_table<member_key, Any> deleted;
    hash_table<member_key, Any> parents;
};

/// The record into which one definition is read, and from which its class is made. One call owns it.
struct WSHARED_API class_info {
    class_info(bool isExtension, bool isGeneric, bool isUnchecked) noexcept
        : extension(isExtension), generic(isGeneric), unchecked(isUnchecked)
    {}

    /// Reads the entries and merges in what the parents give. The first fault ends it.
    Result<None> read(Any const& definition);

    /// The text whose first placeholder takes the name of the class.
    template <class... Values>
    String message(char const* pattern, Values const&... values) const;
    template <class... Values>
    Error fault(char const* pattern, Values const&... values) const
    {
        return Error(message(pattern, values...));
    }

    /// The item, if it is a callable whose result is a list of Types; else an empty handle.
    static Any as_type_list_factory(Any const& item);

    /// Logs a lint text, which the class then keeps. A warning never refuses the definition.
    void warn(String const& text);

    /// Refuses a definition, read and merged, that would give a faulty class. Only the checked forms ask.
    Result<None> validate();
    /// Warns of style faults in what the definition itself writes, each under its own switch. It refuses nothing.
    void lint();

    // The groups of rules that `validate` runs, in its order.
    Result<None> validate_methods_delete();
    Result<None> validate_methods_parents();
    Result<None> validate_abstract_functions() const;
    Result<None> validate_property_accessors() const;
    Result<None> validate_properties_delete();
    Result<None> validate_properties_parents();
    Result<None> validate_extension() const;
    Result<None> validate_fixed_fields() const;
    Result<None> validate_generic_parents() const;

    /// The classes through which the member reaches the class: from the parents down to the one that defines it.
    hash_table<object_value_class const*, bool> inheritance_path_of_method(meta_method_untyped name) const;
    hash_table<object_value_class const*, bool> inheritance_path_of_property(meta_property_untyped name) const;

    /// Whether a callable may override, or be overridden by, one that differs from it in independence.
    static bool is_independence_exempt(Any const& callable);
    /// The overriding method takes over the signature, defaults, doc and importance that it lacks.
    static void update_child_method(Any const& child, Any const& parent);
    /// The overriding property takes over the doc and the importance that it lacks.
    static void update_child_property(Any const& child, Any const& parent);

    bool const extension;
    bool const generic;
    /// Conflicts between parents are passed over, and no validator runs.
    bool const unchecked;

    String name;
    bool abstract = false;
    Any extended_class;
    /// For an extension, the extended class comes first.
    std::vector<Any> parents;
    /// Each a Module, or the name of one.
    std::vector<Any> modules;
    hash_table<String, Any> annotations;
    Any examples; ///< a hash map by language, or empty

    declared_members methods;
    declared_members properties;
    std::vector<field_info> defined_fields;
    /// The properties that are also read on the class object, own and inherited.
    hash_table<member_key, Any> class_properties;
    std::vector<Any> enums;

    /// The lint texts, in the order they were found.
    std::vector<String> warnings;

    /// What the class will hold. Its own members have no origin yet.
    class_members members;
};

/// The items of an entry, after its kind.
using entry_items = std::span<Any const>;

// The readers of member entries.

Result<None> read_enums(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_fields(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_methods(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_methods_abstract(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_methods_inherit(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_methods_override(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_properties(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_properties_abstract(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_properties_inherit(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_properties_override(class_info& info, DefClassEntries kind, entry_items items);
Result<None> read_deletions(class_info& info, DefClassEntries kind, entry_items items);

/// Completes `info.members` with the declared members and with what the parents give.
Result<None> inherit_members(class_info& info);

template <class... Values>
String class_info::message(char const* pattern, Values const&... values) const
{
    return String(pattern).arg(name, values...);
}

} // namespace zelk::internal
