#pragma once

#include "zelk/core/Union.h"
#include "zelk/definitions/DefClassEntries.h"
#include "zelk/definitions/field_builder.h"
#include "zelk/definitions/method_builder.h"
#include "zelk/definitions/property_builder.h"

#include <initializer_list>

namespace zelk::internal {

/// Writes the definition of a class, one entry for each operation. `describe_once` hands one to a description; a class
/// without a handle is written with one directly and ends with `define`.
///
/// A copy writes its entries into the same definition as its source, while the name, the factory and the initial
/// value that it is given afterwards are its own.
class WSHARED_API class_builder {
public:
    /// The name of a generic class carries its parameters: "HashMap<K, V>", or "Tuple<...>" for any number.
    explicit class_builder(std::string_view name);
    /// An extension of an existing class.
    explicit class_builder(Class_Generic const& extended);
    class_builder(class_builder const& other);
    class_builder(class_builder&& other) noexcept;
    class_builder& operator=(class_builder const& other);
    class_builder& operator=(class_builder&& other) noexcept;
    ~class_builder();

    /// Replaces the name, which for a handle is that of the handle class without "_Generic".
    class_builder& name(std::string_view name);
    class_builder& module(std::string_view name);
    class_builder& abstract();
    class_builder& finalized();
    class_builder& importance(int32_t value);
    class_builder& annotation(std::string_view name, Any const& value);

    class_builder& doc(std::string_view text);
    class_builder& example(std::string_view language, std::string_view text);
    class_builder& example_cpp(std::string_view text);
    class_builder& example_js(std::string_view text);
    class_builder& example_py(std::string_view text);
    class_builder& example_js_py(std::string_view text);

    /// The parents, as handle classes or as classes. They are described first.
    template <class... Parents>
    class_builder& extends()
    {
        return add_classes(DefClassEntries::extends, {&Parents::descriptor...});
    }
    class_builder& extends(Class_Generic const& parent);

    /// Every instantiation of this generic class also instantiates `Generic`, with the same Types or with those that
    /// `mapParameters` makes of their list.
    template <class Generic>
    class_builder& instantiates()
    {
        return add_classes(DefClassEntries::instantiates, {&Generic::descriptor});
    }
    template <class Generic>
    class_builder& instantiates(function_argument const& mapParameters)
    {
        return add_entry(DefClassEntries::instantiates,
                         {described_class(Generic::descriptor), mapParameters.callable()});
    }
    template <class... Types>
    class_builder& default_parameters()
    {
        return add_entry(DefClassEntries::default_parameters, {Types::getType()...});
    }

    template <class... Methods>
    class_builder& methods(Methods const&... list)
    {
        return add_methods(DefClassEntries::methods, {}, {&list...});
    }
    template <class... Methods>
    class_builder& methods_final(Methods const&... list)
    {
        return add_methods(DefClassEntries::methods_final, {}, {&list...});
    }
    template <class... Methods>
    class_builder& methods_abstract(Methods const&... list)
    {
        return add_methods(DefClassEntries::methods_abstract, {}, {&list...});
    }
    template <class Parent, class... Methods>
    class_builder& override_methods(Methods const&... list)
    {
        return add_methods(DefClassEntries::methods_override, described_class(Parent::descriptor), {&list...});
    }
    /// Overrides of the methods of `parent`, a class that has no handle.
    template <class... Methods>
    class_builder& override_methods(Class_Generic const& parent, Methods const&... list)
    {
        return add_methods(DefClassEntries::methods_override, parent, {&list...});
    }
    template <class Parent, class... Names>
    class_builder& methods_delete(Names const&... names)
    {
        return add_entry(DefClassEntries::methods_delete, {described_class(Parent::descriptor), Any(names)...});
    }

    template <class... Properties>
    class_builder& properties(Properties const&... list)
    {
        return add_properties(DefClassEntries::properties, {}, {&list...});
    }
    template <class... Properties>
    class_builder& properties_abstract(Properties const&... list)
    {
        return add_properties(DefClassEntries::properties_abstract, {}, {&list...});
    }
    template <class Parent, class... Properties>
    class_builder& override_properties(Properties const&... list)
    {
        return add_properties(DefClassEntries::properties_override, described_class(Parent::descriptor), {&list...});
    }
    template <class... Properties>
    class_builder& override_properties(Class_Generic const& parent, Properties const&... list)
    {
        return add_properties(DefClassEntries::properties_override, parent, {&list...});
    }
    template <class Parent, class... Names>
    class_builder& properties_delete(Names const&... names)
    {
        return add_entry(DefClassEntries::properties_delete, {described_class(Parent::descriptor), Any(names)...});
    }

    /// Each field is a builder, a declared key or a name.
    template <class... Fields>
    class_builder& fields(Fields const&... list)
    {
        return add_fields(DefClassEntries::fields, {field_builder(list)...});
    }
    template <class... Fields>
    class_builder& fields_persistent(Fields const&... list)
    {
        return add_fields(DefClassEntries::fields_persistent, {field_builder(list)...});
    }

    /// Enum classes of this class's own, as handle classes. Each becomes a property of the class and of its instances.
    template <class... Enums>
    class_builder& enums()
    {
        return add_classes(DefClassEntries::enums, {&Enums::descriptor...});
    }
    /// The same, and so does each of their constants.
    template <class... Enums>
    class_builder& enums_expose()
    {
        return add_classes(DefClassEntries::enums_expose, {&Enums::descriptor...});
    }

    class_builder& finalizer(function_argument const& function);
    class_builder& post_init(function_argument const& function);
    class_builder& type_factory(function_argument const& function);
    class_builder& validator(function_argument const& function);
    class_builder& watcher(function_argument const& function);

    // These two are for native code alone, and write no entry.

    /// Calling the class calls `function` in place of constructing an instance.
    class_builder& factory(function_argument const& function);
    /// The immutable value with which fields of this class's type start.
    class_builder& initial_value(Any const& value);

    class_builder& add_entry(DefClassEntries kind, std::initializer_list<Any> items);

    /// The definition, as `defclass` takes it.
    List<Any> definition() const;

    /// Makes or extends the class; with `shell`, fills that.
    Result<Class_Generic> define(object_value_class* shell = nullptr) const;

    /// The class of a handle class, after its `getClass()`.
    static Any described_class(type_descriptor const& handle);

private:
    class_builder& add_classes(DefClassEntries kind, std::initializer_list<type_descriptor const*> handles);
    /// `parent` is empty for an entry that names none.
    class_builder& add_methods(DefClassEntries kind, Any const& parent,
                               std::initializer_list<method_builder const*> list);
    class_builder& add_properties(DefClassEntries kind, Any const& parent,
                                  std::initializer_list<property_builder const*> list);
    class_builder& add_fields(DefClassEntries kind, std::initializer_list<field_builder> list);

    Any _subject; ///< the name, or the class to extend
    Any _entries; ///< a list
    Any _factory;
    Any _initialValue;
};

/// Fills the shell of a handle class from what `describe` writes, and makes its members immortal. Throws the Error of a
/// definition that is refused.
WSHARED_API object_value* describe_class(type_descriptor const& handle, function_ref<void(class_builder&)> describe);

} // namespace zelk::internal
