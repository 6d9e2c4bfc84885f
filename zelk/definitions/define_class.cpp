/*
 * Turns a definition list into a class: the list is read into a class_info, checked, moved into a
 * class object, shown to the validators and only then completed. The entry points differ in three
 * flags (extension, generic, unchecked) and meet in define_class, which turns thrown errors into
 * the Error of the result. An extension takes the same path, but its target is the existing class,
 * and it ends by telling the watchers and descendants instead of adding the class to modules. The
 * class_info is shared by all the steps and is partly moved out on the way, so the order of the
 * steps matters.
 */
#include "zelk/definitions/define_class.h"

#include "zelk/base/when_settled.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/class_info.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Generic.h"
#include "zelk/values/string_builder.h"

#include <algorithm>

namespace zelk::internal {
namespace {

/// The lint texts of a definition, one a line.
constinit meta_property<String> const WARNINGS{"_warnings"};

/// An extension leaves alone whatever it does not give itself.
void keep_what_is_not_given(class_members& members, class_members const& present)
{
    // The doc and the parameters come from the class whatever the extension holds, so an extension
    // cannot change them on this path. The finalized flag is or-ed below: an extension can set it
    // but not clear it.
    members.doc = present.doc;
    members.parameter_count = present.parameter_count;
    members.parameter_names = present.parameter_names;
    members.finalized |= present.finalized;
    if (!members.importance)
        members.importance = present.importance;
    // An empty list counts as not given, so an extension cannot remove defaults that the class
    // has.
    if (members.parameter_defaults.empty())
        members.parameter_defaults = present.parameter_defaults;
    // These three are plain handles, where a null object means that the extension gave none.
    for (auto const value : {&class_members::factory, &class_members::type_factory, &class_members::initial_value}) {
        if (!object_of(members.*value))
            members.*value = present.*value;
    }
    // Rules are matched by the identity of their generic, and the given one wins. If the class has
    // rules for A and B and the extension gives one for B, the result is the given B followed by
    // the present A.
    for (auto const& rule : present.instantiates) {
        auto const isSame = [&](auto const& given) { return object_of(given.generic) == object_of(rule.generic); };
        if (std::ranges::none_of(members.instantiates, isSame))
            members.instantiates.push_back(rule);
    }
}

void declare_in(Any const& callable, Any const& type)
{
    auto* function = object_if<object_value_callable>(callable);
    // The first context stays: a callable that already belongs to a class keeps it when another
    // class takes it in. A value that is not an object_value_callable is passed over.
    if (function && !object_of(function->declaring_context()))
        function->set_declaring_context(type);
}

/// Makes the class the origin of the members that the definition itself declares.
void adopt_own_members(class_members& members, object_value_class& type)
{
    for (auto* table : {&members.methods, &members.properties}) {
        for (auto* map : {&table->abstract, &table->concrete}) {
            // A member that comes with an origin keeps it; only those without one are taken as the
            // definition's own.
            for (auto& [key, member] : *map) {
                if (!member.origin)
                    member.origin = &type;
            }
        }
    }
    for (auto& field : members.fields) {
        if (!field.defining_class)
            field.defining_class = &type;
    }
}

/// Moves the definition into the class. Its class properties go in as any property is inserted, so that a frozen
/// class refuses them and the watchers of an extended class hear of each.
Result<None> fill(Any const& handle, class_info& info)
{
    auto& type = object_as<object_value_class>(handle);
    class_hierarchy hierarchy;
    // The class's present state goes into the info and the hierarchy first, because init_from
    // below is handed both. The name is set only for a class that is not extended, which covers a
    // shell made earlier.
    if (info.extension) {
        keep_what_is_not_given(info.members, type.members());
        hierarchy = type.hierarchy();
    } else {
        type.set_name_unsafe(info.name);
    }
    // The first parent of an extension is the class being extended, which must not become its own
    // parent. The list must therefore hold at least that entry, as subspan(1) of an empty span is
    // undefined.
    hierarchy.add_parents(std::span(info.parents).subspan(info.extension ? 1 : 0));
    // Origins are set while info.members is still whole; the next statement moves it away, and
    // nothing may read it afterwards.
    adopt_own_members(info.members, type);
    type.init_from(std::move(info.members), std::move(hierarchy));

    for (auto const& [name, value] : info.annotations)
        type.annotations().set(name, value);
    for (auto const& [key, property] : info.class_properties)
        ZELK_TRY(insert_property(handle, meta_property_untyped(key), unchecked_cast<Property>(property)));
    // Without examples the annotation is not touched, so an extended class keeps the ones it has.
    if (object_of(info.examples))
        type.annotations().set(EXAMPLES_ANNOTATION, info.examples);
    return {};
}

/// Once the validators passed, the class becomes the declaring context of every member and nested enum that has
/// none yet, and takes its lint texts, one a line.
void complete(Any const& handle, class_info const& info)
{
    auto& type = object_as<object_value_class>(handle);
    // The members are read back from the class, since fill has moved them out of the info.
    class_members const& members = type.members();
    for (auto const* map : {&members.methods.abstract, &members.methods.concrete}) {
        for (auto const& [key, member] : *map)
            declare_in(member.value, handle);
    }
    for (auto const* map : {&members.properties.abstract, &members.properties.concrete}) {
        for (auto const& [key, member] : *map)
            declare_property_in(*borrow<Property>(member.value), handle);
    }
    for (Any const& nested : info.enums) {
        auto& enumClass = object_as<object_value_class>(nested);
        // An enum that is already nested in another class stays there.
        if (!object_of(enumClass.declaring_context()))
            enumClass.set_declaring_context(handle);
    }
    if (!info.warnings.empty()) {
        string_builder text;
        // The first text is recognised by its address, which works only because the loop binds
        // references. Texts "a" and "b" become "a\nb". The result of the insertion is dropped, so
        // a refused property does not fail the definition.
        for (String const& warning : info.warnings)
            text.append(&warning == &info.warnings.front() ? "" : "\n").append(warning);
        (void)insert_property_value(handle, WARNINGS, text.build());
    }
}

/// Making a module needs the class Module, which may derive from the class in hand; so this waits for its turn.
void add_to_modules(Class_Generic const& type, std::vector<Any> const& modules)
{
    for (Any const& module : modules) {
        // The closure copies both handles, as it may run after this function has returned. A
        // module given by name is looked up only then; a module object is used as it is.
        when_settled([type, module] {
            auto const name = String::cast(module);
            (name ? get_module(name.unwrap()).unwrap() : unchecked_cast<Module>(module)).addClass(type);
        });
    }
}

Result<Class_Generic> make_class(class_info& info, Any const& definition, object_value_class* shell)
{
    ZELK_TRY(info.read(definition));
    if (!info.unchecked) {
        ZELK_TRY(info.validate());
        info.lint();
    }
    // An extension takes precedence over a shell, and a new class is made only when there is
    // neither.
    auto const handle = info.extension ? unchecked_cast<Class_Generic>(info.extended_class)
                        : shell        ? share<Class_Generic>(shell)
                                       : adopt<Class_Generic>(new object_value_class(info.name));
    ZELK_TRY(fill(handle, info));

    auto& type = object_as<object_value_class>(handle);
    if (!info.unchecked) {
        // Validators see the filled class, before its members have it as their declaring context.
        // One refuses by returning an Error, and the first refusal ends the definition; other
        // results count as consent.
        for (Any const& validator : type.members().validators) {
            if (auto const refusal = Error::cast(call_with(validator, handle)))
                return refusal.unwrap();
        }
    }
    complete(handle, info);
    if (info.extension) {
        type.notify(MessageId::RESET, {});
        type.update_descendants();
    } else {
        add_to_modules(handle, info.modules);
    }
    return handle;
}

template <class T>
Result<T> define(List<Any> const& definition, bool extension, bool unchecked)
{
    // The generic flag follows from the result type: it is true for Generic_Generic alone. The
    // other two are passed by the entry points, extension first and unchecked second.
    class_info info(extension, std::same_as<T, Generic_Generic>, unchecked);
    return unchecked_cast<Result<T>>(define_class(info, definition));
}

} // namespace

void declare_property_in(Property const& property, Any const& type)
{
    // Weakly, as the class holds the property.
    if (!object_of(slot_value(property, Property::$_class.index)))
        set_slot_value(property, Property::$_class.index, make_weak_ref(type));
    // The accessors are treated on their own: one that has a context keeps it, even if the
    // property has just received a new one.
    declare_in(property.getter(), type);
    declare_in(property.setter(), type);
}

// Uses up the info, whose members are moved into the class, so each call needs a fresh one.
Result<Class_Generic> define_class(class_info& info, Any const& definition, object_value_class* shell)
{
    return errors_as_values([&] { return make_class(info, definition, shell); });
}

Result<Class_Generic> defclass_impl(List<Any> const& definition)
{
    return define<Class_Generic>(definition, false, false);
}

Result<Class_Generic> defclass_unchecked_impl(List<Any> const& definition)
{
    return define<Class_Generic>(definition, false, true);
}

Result<Generic_Generic> defgeneric_impl(List<Any> const& definition)
{
    return define<Generic_Generic>(definition, false, false);
}

Result<Generic_Generic> defgeneric_unchecked_impl(List<Any> const& definition)
{
    return define<Generic_Generic>(definition, false, true);
}

Result<Class_Generic> extension_impl(List<Any> const& definition)
{
    return define<Class_Generic>(definition, true, false);
}

Result<Class_Generic> extension_unchecked_impl(List<Any> const& definition)
{
    return define<Class_Generic>(definition, true, true);
}

} // namespace zelk::internal
