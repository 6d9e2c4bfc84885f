#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/classes/describe.h"
#include "zelk/definitions/enum_description.h"

#include <memory>

namespace zelk::internal {

/// The steps that the definitions of all enum classes share. The class object exists before it is defined, so that its
/// constants and its members can refer to it; they count nothing on it.
class enum_definition {
public:
    /// Makes a new class object unless `shell` is given.
    enum_definition(enum_description const& description, object_value_class* shell);

    object_value_class& type() const noexcept;
    class_builder& entries() noexcept { return m_entries; }

    /// Throws for an empty name. Of the constants whose names differ only in letter case, lookups find the first.
    void add_constant(String const& name, String const& label, Any const& constant);

    /// The constants by their names in lower case. The table is complete once every constant is added.
    std::shared_ptr<hash_table<String, Any> const> constants_by_name() const noexcept { return m_byName; }
    any_vector const& constants() const noexcept { return m_constants; }

    /// `convert` as a callable of its own, or after an overload that answers the first constant.
    template <class Interface>
    Any constructor(Any const& convert) const
    {
        if (m_constants.empty())
            return convert;
        auto const first = [constant = m_constants[0]] { return unchecked_cast<Interface>(constant); };
        return overloads_of(make_closure(first), convert);
    }

    /// Extends `Interface`, and overrides what every enum class does: its copies and its lists.
    template <class Interface>
    void implement()
    {
        m_entries.extends<Interface>()
            .template override_methods<Interface>(method(I_Cloneable::$clone, same_value<Interface>),
                                                  method(I_Cloneable::$deepClone, same_value<Interface>))
            .template override_properties<Interface>(list_property<String>(Interface::$$labels, m_labels),
                                                     list_property<Interface>(Interface::$$values, m_constants));
        if constexpr (requires { Interface::$$names; })
            m_entries.override_properties<Interface>(list_property<String>(Interface::$$names, m_names));
    }

    /// Defines the class, gives it its constants and a mask that also takes the plain values of the handle class
    /// `plain`, and then adds it to its module. Throws the Error of a step that fails.
    Class_Generic finish(type_descriptor const& plain);

private:
    template <class Element>
    static property_builder list_property(meta_property_untyped key, any_vector const& items)
    {
        return property(
            key, [list = make_list(items, Element::getType())] { return unchecked_cast<I_Sequence<Element>>(list); });
    }

    static Any make_list(any_vector const& items, Type const& elementsType);
    static Any overloads_of(Any const& first, Any const& second);

    void add_documentation();
    void publish_constants();
    void add_to_module() const;

    enum_description const& m_description;
    Class_Generic m_class;
    class_builder m_entries;
    any_vector m_names;
    any_vector m_labels;
    any_vector m_constants;
    std::shared_ptr<hash_table<String, Any>> m_byName = std::make_shared<hash_table<String, Any>>();
};

/// The constant that `constants_by_name` has for `name`, in any letter case.
template <class Interface>
Option<Interface> find_constant(hash_table<String, Any> const& constants, String const& name)
{
    Any const* found = constants.find(name.toLower());
    return unchecked_cast<Option<Interface>>(found ? *found : Any());
}

inline constexpr char const* FIND_BY_VALUE_DOC = "Try to find an enum constant by its value.";
inline constexpr char const* FIND_OR_CREATE_DOC = "Tries to find an enum constant by its value or creates new.";

} // namespace zelk::internal
