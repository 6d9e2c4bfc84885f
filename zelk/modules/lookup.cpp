/*
 * Resolves names to classes, callables, types and language bridges. Dotted names are split here
 * and each part is tried against a module first and a class second, while bare names go through a
 * search of the core module and then of all registered modules. The class lookup is the base of
 * the others: function, type and language lookups call it for the owner or for the name itself.
 * Failure shows as an empty result, so callers can go on to their next fallback.
 */
#include "zelk/modules/lookup.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/Property.h"
#include "zelk/core/Computed.h"
#include "zelk/core/Error.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Type.h"

namespace zelk {

using namespace internal;

namespace {

constexpr size_t NPOS = std::string_view::npos;
constexpr int32_t INTERNAL_IMPORTANCE = 10;

bool is_internal(Module const& module)
{
    return slot_value(module, Module::$_importance.index) == INTERNAL_IMPORTANCE;
}

Option<Class_Generic> class_in_module(String const& moduleName, String const& name)
{
    auto const module = find_module(moduleName);
    return module ? module.unwrap().findClass(name) : Option<Class_Generic>();
}

// Finds a bare name. Among modules outside the core family a class from a public module replaces
// one from an internal module, and an internal one never replaces a public one. Two different
// classes of equal standing make the name ambiguous, which gives None.
Option<Class_Generic> search_modules(String const& name)
{
    if (auto const core = class_in_module(CORE_MODULE, name))
        return core;

    Option<Class_Generic> candidate;
    bool candidateIsInternal = false;
    for (auto const& [registeredName, module] : registered_modules()) {
        auto const found = module.findClass(name);
        if (!found)
            continue;
        // A module registered under a name of the core family decides at once, also for the very class already held.
        if (registeredName.starts_with(CORE_MODULE))
            return found;
        // One class reached through two modules is no conflict, so this test has to come before
        // the one for ambiguity.
        if (object_of(found) == object_of(candidate))
            continue;
        if (candidate && candidateIsInternal == is_internal(module))
            return {};
        if (!candidate || candidateIsInternal) {
            candidate = found;
            candidateIsInternal = is_internal(module);
        }
    }
    return candidate;
}

/// What the property holds; an empty handle, and no Error, if there is none.
Any optional_property(Any const& owner, String const& name)
{
    // The property is looked up first because reading one that does not exist is what would make
    // an Error.
    return object_of(owner) && property_of(owner, name) ? owner.propertyValue(name) : Any();
}

/// Follows a dotted name from its first component to its last.
Option<Class_Generic> find_by_path(std::string_view path)
{
    size_t dot = path.find('.');
    auto found = search_modules(result_text(path.substr(0, dot)));
    // For "zelk.Outer.Inner" the first round has the qualifier "zelk" and takes the class "Outer"
    // from that module. The second has the qualifier "zelk.Outer", which is no module, and so
    // reads the property "Inner" of the class held in `found`.
    while (dot != NPOS) {
        std::string_view const qualifier = path.substr(0, dot);
        size_t const start = dot + 1;
        dot = path.find('.', start);
        // In the last round `dot` is NPOS, and the oversized count is cut at the end of the text.
        String const name = result_text(path.substr(start, dot - start));

        auto const module = find_module(result_text(qualifier));
        found = module ? module.unwrap().findClass(name) : Class_Generic::cast(optional_property(found, name));
        // A part that its qualifier lacks is searched for as a bare name. Directly after the core
        // module's name this is left out, so a name missing there is not answered from another
        // module.
        if (!found && qualifier != CORE_MODULE)
            found = search_modules(name);
    }
    return found;
}

/// Parses each piece between the commas that stand outside any angle brackets.
Result<Class_Generic> instantiate_from_text(Class_Generic const& generic, std::string_view arguments)
{
    any_vector types;
    size_t start = 0;
    int64_t depth = 0;
    for (size_t index = 0; index < arguments.size(); ++index) {
        depth += arguments[index] == '<' ? 1 : arguments[index] == '>' ? -1 : 0;
        // In "String, HashMap<String, Any>" the comma at index 6 has depth 0 and splits; the later
        // one has depth 1 and stays within its piece. The blank after a comma goes to the parser
        // with the piece.
        if (arguments[index] == ',' && depth == 0) {
            types.push_back(ZELK_TRY(Type::parse(result_text(arguments.substr(start, index - start)))));
            start = index + 1;
        }
    }
    // Empty brackets therefore give no types, and a comma at the very end adds none.
    if (start < arguments.size())
        types.push_back(ZELK_TRY(Type::parse(result_text(arguments.substr(start)))));
    return object_as<object_value_class>(generic).instantiate(std::move(types));
}

Option<Type> type_in_property(Any const& owner, String const& name)
{
    Any const value = optional_property(owner, name);
    // A property may hold a class or a ready Type; a class is wrapped, and anything else that is
    // no Type gives None.
    if (auto const type = Class_Generic::cast(value))
        return Type(type.unwrap());
    return Type::cast(value);
}

/// The callable of that name in the module, else its class; empty when it has neither.
Any member_of_module(Module const& module, String const& name)
{
    // An entry that holds plain none counts as missing, so it does not hide a class of the same
    // name.
    if (auto callable = module.findCallable(name); callable && !is_plain_none(callable))
        return callable.unwrap();
    if (auto type = module.findClass(name))
        return type.unwrap();
    return {};
}

// Works like `search_modules` but gives no preference to public modules: outside the core family,
// two different objects under one name always give an empty handle.
Any search_modules_for_function(String const& name)
{
    if (auto const core = find_module(CORE_MODULE))
        if (Any found = member_of_module(core.unwrap(), name); object_of(found))
            return found;
    Any candidate;
    for (auto const& [registeredName, module] : registered_modules()) {
        Any found = member_of_module(module, name);
        if (!object_of(found))
            continue;
        if (registeredName.starts_with(CORE_MODULE))
            return found;
        if (object_of(found) == object_of(candidate))
            continue;
        if (object_of(candidate))
            return {};
        candidate = std::move(found);
    }
    return candidate;
}

/// The language that a class of "I_Language" publishes as its property "instance"; None when it has none.
Option<I_Language> published_language(Class_Generic const& type)
{
    auto const property = type.definedProperty(I_Language::$$instance);
    return property ? I_Language::cast(property.unwrap().getValue(type)) : Option<I_Language>();
}

} // namespace

Option<I_Callable_Generic> find_function(String const& name)
{
    std::string const text = name.trimmed().toStdString();
    size_t const dot = text.rfind('.');
    String const member = result_text(dot == NPOS ? text : text.substr(dot + 1));
    // A leading dot leaves no path, so ".display" is searched for as "display".
    if (dot == NPOS || dot == 0)
        return I_Callable_Generic::cast(search_modules_for_function(member));
    String const path = result_text(text.substr(0, dot));
    // For "Logger.info" the path is "Logger" and the member "info". A module of that path settles
    // the matter, even when it lacks the member; the class is tried only if there is no such
    // module.
    if (auto const module = find_module(path))
        return I_Callable_Generic::cast(member_of_module(module.unwrap(), member));
    if (auto const type = find_class(path))
        return type.unwrap().definedMethod(meta_method_untyped(member));
    // Neither a module nor a class: the whole name may still be what a module calls its function.
    return I_Callable_Generic::cast(search_modules_for_function(result_text(text)));
}

Option<Class_Generic> find_class(String const& name)
{
    std::string const trimmed = name.trimmed().toStdString();
    std::string_view const text = trimmed;
    size_t const open = text.find('<');
    // Arguments must close at the very end of the text. The length computed below relies on this.
    if (open != NPOS && !text.ends_with('>'))
        return {};

    auto const found = find_by_path(text.substr(0, open));
    if (!found || open == NPOS)
        return found;
    // In "HashMap<String, Any>" `open` is 7 and the size 20, so 11 characters from index 8 are
    // taken: "String, Any". The cast turns an Error from the arguments into None.
    return Class_Generic::cast(instantiate_from_text(found.unwrap(), text.substr(open + 1, text.size() - open - 2)));
}

Option<Type> find_type(String const& name)
{
    std::string const text = name.trimmed().toStdString();
    size_t const dot = text.rfind('.');
    String const shortName = result_text(dot == NPOS ? text : text.substr(dot + 1));

    if (dot != NPOS && dot > 0) {
        String const ownerName = result_text(text.substr(0, dot));
        Any const module = find_module(ownerName);
        // The class is looked up only when no module has the owner's name.
        if (auto const type = type_in_property(object_of(module) ? module : find_class(ownerName), shortName))
            return type;
    }
    // From here on the qualifier is dropped: a name not found at its owner is tried by its last
    // part alone, first as a property of the core module and then as a class.
    if (auto const type = type_in_property(find_module(CORE_MODULE), shortName))
        return type;
    if (auto const type = search_modules(shortName))
        return Type(type.unwrap());
    return {};
}

Option<I_Language> find_language(String const& name)
{
    Class_Generic const& language = I_Language::getClass();
    // A class that passes all three tests ends the search, even if its property turns out to hold
    // no language.
    if (auto const named = find_class(name);
        named && named.unwrap().isAncestor(language) && named.unwrap().definedProperty(I_Language::$$instance))
        return published_language(named.unwrap());

    // Otherwise the first bridge whose name holds the text, in any case, and the internal ones last.
    std::vector<Class_Generic> bridges;
    for (Class_Generic const& bridge : language.childClasses())
        bridges.push_back(bridge);
    String const wanted = name.toLower();
    // The first pass takes the bridges above internal importance and the second the rest; within a
    // pass the order of `childClasses` decides.
    for (bool const internal : {false, true}) {
        for (Class_Generic const& bridge : bridges) {
            if ((bridge.importance().value() <= Importance::INTERNAL) != internal)
                continue;
            // Every name holds the empty text, though `contains` finds it nowhere.
            if (auto const found = published_language(bridge);
                found && (wanted.isEmpty() || found.unwrap().name().toLower().contains(wanted)))
                return found;
        }
    }
    return {};
}

} // namespace zelk
