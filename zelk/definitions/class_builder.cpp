/*
 * Collects the definition of a class as a list of entries and hands it to define_class. The
 * chained methods turn their arguments into items and append them, led by the code of their kind,
 * to the list in _entries, in the order of the calls; name, factory and initial_value set fields
 * of the builder instead. define puts the subject before the entries and works out from it what
 * sort of class is meant. describe_class runs a whole builder for the shell of a handle class.
 */
#include "zelk/definitions/class_builder.h"

#include "zelk/classes/Class.h"
#include "zelk/collections/List.h"
#include "zelk/core/Error.h"
#include "zelk/definitions/class_info.h"
#include "zelk/definitions/define_class.h"
#include "zelk/objects/language_names.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_list.h"

namespace zelk::internal {
namespace {

// Gives the head of an entry: [18] for methods, and [23, Parent] for overridden methods, to which
// the caller adds the members.
any_vector start_entry(DefClassEntries kind, Any const& parent = {})
{
    any_vector items{static_cast<int32_t>(kind)};
    if (object_of(parent))
        items.push_back(parent);
    return items;
}

void append_entry(Any const& entries, any_vector items)
{
    // Changes the list behind the handle in place, so copies of a builder that share the list see
    // the new entry.
    object_as<object_value_list>(entries).append(make_list_of(std::move(items)));
}

// Covers the concrete methods and properties only. A value, getter or setter that is not set is an
// empty handle and is passed over.
void make_members_immortal(class_members const& members)
{
    for (auto const* table : {&members.methods.concrete, &members.properties.concrete}) {
        for (auto const& [key, member] : *table) {
            for (Any const* value : {&member.value, &member.getter, &member.setter}) {
                if (object_of(*value))
                    object_of(*value)->make_immortal();
            }
        }
    }
}

} // namespace

// The subject is a string here and a class in the next constructor; define tells the two apart by
// the kind of the object.
class_builder::class_builder(std::string_view name) : _subject(name), _entries(make_list_of({})) {}
class_builder::class_builder(Class_Generic const& extended) : _subject(extended), _entries(make_list_of({})) {}
class_builder::class_builder(class_builder const& other) = default;
class_builder::class_builder(class_builder&& other) noexcept = default;
class_builder& class_builder::operator=(class_builder const& other) = default;
class_builder& class_builder::operator=(class_builder&& other) noexcept = default;
class_builder::~class_builder() = default;

class_builder& class_builder::name(std::string_view name)
{
    // On a builder made for an extension this replaces the class by a string, and define then
    // makes a new class.
    _subject = name;
    return *this;
}

class_builder& class_builder::module(std::string_view name)
{
    return add_entry(DefClassEntries::module, {name});
}

class_builder& class_builder::abstract()
{
    return add_entry(DefClassEntries::abstract, {});
}

class_builder& class_builder::finalized()
{
    return add_entry(DefClassEntries::finalized, {});
}

class_builder& class_builder::importance(int32_t value)
{
    return add_entry(DefClassEntries::importance, {value});
}

class_builder& class_builder::annotation(std::string_view name, Any const& value)
{
    return add_entry(DefClassEntries::annotations, {name, value});
}

class_builder& class_builder::doc(std::string_view text)
{
    // Whitespace around the text is dropped, so a raw string may begin and end on lines of its
    // own. The text of an example is kept as given.
    return add_entry(DefClassEntries::doc, {result_text(text).trimmed()});
}

class_builder& class_builder::example(std::string_view language, std::string_view text)
{
    return add_entry(DefClassEntries::example, {language, text});
}

class_builder& class_builder::example_cpp(std::string_view text)
{
    return add_entry(DefClassEntries::example, {language_name_cpp(), text});
}

class_builder& class_builder::example_js(std::string_view text)
{
    return add_entry(DefClassEntries::example, {language_name_js(), text});
}

class_builder& class_builder::example_py(std::string_view text)
{
    return add_entry(DefClassEntries::example, {language_name_python(), text});
}

class_builder& class_builder::example_js_py(std::string_view text)
{
    // Writes two entries with the same text, one for each language.
    return example_js(text).example_py(text);
}

class_builder& class_builder::extends(Class_Generic const& parent)
{
    return add_entry(DefClassEntries::extends, {parent});
}

class_builder& class_builder::finalizer(function_argument const& function)
{
    return add_entry(DefClassEntries::finalizer, {function.callable()});
}

class_builder& class_builder::post_init(function_argument const& function)
{
    return add_entry(DefClassEntries::post_init, {function.callable()});
}

class_builder& class_builder::type_factory(function_argument const& function)
{
    return add_entry(DefClassEntries::type_factory, {function.callable()});
}

class_builder& class_builder::validator(function_argument const& function)
{
    return add_entry(DefClassEntries::validator, {function.callable()});
}

class_builder& class_builder::watcher(function_argument const& function)
{
    return add_entry(DefClassEntries::watcher, {function.callable()});
}

class_builder& class_builder::factory(function_argument const& function)
{
    // No entry is written, so definition() does not show the factory; define passes it on
    // separately.
    _factory = function.callable();
    return *this;
}

class_builder& class_builder::initial_value(Any const& value)
{
    _initialValue = value;
    return *this;
}

class_builder& class_builder::add_entry(DefClassEntries kind, std::initializer_list<Any> items)
{
    // With no items the entry is the code alone, as [1] for abstract.
    any_vector entry = start_entry(kind);
    entry.append(items);
    append_entry(_entries, std::move(entry));
    return *this;
}

class_builder& class_builder::add_classes(DefClassEntries kind, std::initializer_list<type_descriptor const*> handles)
{
    any_vector entry = start_entry(kind);
    // Each class is described before the entry is appended, so a definition never names a handle
    // class that has not been asked to describe itself.
    for (auto const* handle : handles)
        entry.push_back(described_class(*handle));
    append_entry(_entries, std::move(entry));
    return *this;
}

class_builder& class_builder::add_methods(DefClassEntries kind, Any const& parent,
                                          std::initializer_list<method_builder const*> list)
{
    any_vector entry = start_entry(kind, parent);
    // The builders are borrowed and turned into methods before this returns, so the caller may
    // pass temporaries.
    for (auto const* method : list)
        entry.push_back(method->to_method());
    append_entry(_entries, std::move(entry));
    return *this;
}

class_builder& class_builder::add_properties(DefClassEntries kind, Any const& parent,
                                             std::initializer_list<property_builder const*> list)
{
    any_vector entry = start_entry(kind, parent);
    for (auto const* property : list)
        entry.push_back(property->entry_item());
    append_entry(_entries, std::move(entry));
    return *this;
}

class_builder& class_builder::add_fields(DefClassEntries kind, std::initializer_list<field_builder> list)
{
    any_vector entry = start_entry(kind);
    for (auto const& field : list)
        entry.push_back(field.entry_item());
    append_entry(_entries, std::move(entry));
    return *this;
}

// For the name "Box" and a call of abstract() this gives ["Box", [1]]. The outer list is new on
// each call, while the entries in it are the builder's own.
List<Any> class_builder::definition() const
{
    any_vector items{_subject};
    items.append(items_of(_entries));
    return unchecked_cast<List<Any>>(make_list_of(std::move(items)));
}

Result<Class_Generic> class_builder::define(object_value_class* shell) const
{
    bool const extension = is_kind(_subject, ObjectType::CLASS);
    // "HashMap<K, V>" ends with '>' and is generic, "List" is not. The test for an extension must
    // come first, since the subject is a string only when it is no class.
    bool const generic = !extension && borrow<String>(_subject)->toStdString().ends_with('>');
    class_info info(extension, generic, false);
    // These two have no entry from which define_class could read them, so they are set before it
    // runs.
    info.members.factory = _factory;
    info.members.initial_value = _initialValue;
    return define_class(info, definition(), shell);
}

Any class_builder::described_class(type_descriptor const& handle)
{
    // A handle may have no describe function; its class is then taken as it stands.
    if (handle.describe)
        handle.describe();
    return share(&class_of_handle(handle));
}

object_value* describe_class(type_descriptor const& handle, function_ref<void(class_builder&)> describe)
{
    auto& shell = class_of_handle(handle);
    shell.describe_with([&] {
        // The builder starts with the name of the shell, which describe may replace through
        // name().
        class_builder builder(shell.name().toStdString());
        describe(builder);
        builder.define(&shell).unwrap();
    });
    // Comes after the shell has been filled, because its tables hold the described members only
    // then.
    make_members_immortal(shell.members());
    return &shell;
}

} // namespace zelk::internal
