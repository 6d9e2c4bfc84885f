/*
 * Keeps one table from dotted names to modules and makes modules on demand. `get_module` and
 * `register_module` check the name, take the definition lock, settle the parent and only then look
 * the name up; a new entry goes through `enter`, which publishes it on its parent before the table
 * receives it. The lock must be re-entrant, because `get_module` calls `find_module` and, for
 * parents, itself while holding it.
 */
#include "zelk/modules/registry.h"

#include "zelk/base/hash_table.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/objects/object_value_instance.h"

namespace zelk {

using namespace internal;

namespace {

/// Guarded by the definition lock.
hash_table<std::string, Any>& registered()
{
    // Allocated once and not freed, so the table outlives the destructors of static objects at
    // exit.
    static auto* const table = new hash_table<std::string, Any>;
    return *table;
}

/// Every module is the one instance of a class of its own, on which its members are published.
Result<Module> make_module(String const& name)
{
    auto const type = ZELK_TRY(class_builder("Module").abstract().extends<Module>().define());
    // The class is abstract, so its single instance is created directly and its slots are filled
    // here: the name and two empty maps.
    auto const module = unchecked_cast<Module>(unsafe_create_instance(object_as<object_value_class>(type)));
    set_slot_value(module, Module::$_name.index, name);
    set_slot_value(module, Module::$_classes.index, HashMap<String, Class_Generic>());
    set_slot_value(module, Module::$_funcs.index, HashMap<String, I_Callable_Generic>());
    return module;
}

/// The parent of the module called `name`, which is made if it is missing; None for a name without a dot.
Result<Option<Module>> get_parent(std::string const& name)
{
    // "a.b.c" has the parent "a.b", whose own `get_module` call settles "a" first; the recursion
    // ends at a name without a dot.
    size_t const dot = name.rfind('.');
    if (dot == name.npos)
        return {};
    return ZELK_TRY(get_module(result_text(name.substr(0, dot))));
}

void enter(std::string const& name, Module const& module, Option<Module> const& parent)
{
    // The parent knows the module by its last component only: "a.b.c" becomes the member "c" of
    // "a.b", while the table keeps the full name.
    if (parent)
        publish_member(parent.unwrap(), result_text(name.substr(name.rfind('.') + 1)), module);
    registered().insert(name, module);
}

} // namespace

Option<Module> find_module(String const& name)
{
    definition_lock const lock;
    auto const* found = registered().find(name.toStdString());
    return unchecked_cast<Option<Module>>(found ? *found : Any());
}

Result<Module> get_module(String const& name)
{
    return errors_as_values([&]() -> Result<Module> {
        ZELK_TRY(check_module_name(name));
        definition_lock const lock;
        // Describing it may add classes to modules, so that comes before the lookup.
        Module::getClass();
        auto const parent = ZELK_TRY(get_parent(name.toStdString()));
        if (auto const known = find_module(name))
            return known.unwrap();
        Module const module = ZELK_TRY(make_module(name));
        enter(name.toStdString(), module, parent);
        return module;
    });
}

Result<None> register_module(String const& name, Module const& module)
{
    return errors_as_values([&]() -> Result<None> {
        // An empty name skips this test, so that it is reported as a bad name and not as an
        // invalid module.
        if (!name.isEmpty() && !object_of(module))
            return Error("Module need to be valid.");
        ZELK_TRY(check_module_name(name));
        definition_lock const lock;
        auto const parent = ZELK_TRY(get_parent(name.toStdString()));
        // Registering the same module again under the same name succeeds and changes nothing; only
        // a different object is refused.
        auto const known = find_module(name);
        if (!known)
            enter(name.toStdString(), module, parent);
        else if (object_of(known) != object_of(module))
            return Error("Module with such name is already registered.");
        return {};
    });
}

List<Module> modules()
{
    List<Module> all;
    for (auto const& entry : registered_modules())
        all.append(entry.second);
    return all;
}

std::vector<std::pair<std::string, Module>> internal::registered_modules()
{
    std::vector<std::pair<std::string, Module>> entries;
    definition_lock const lock;
    entries.reserve(registered().size());
    for (auto const& entry : registered())
        entries.emplace_back(entry.key, unchecked_cast<Module>(entry.value));
    return entries;
}

Result<None> internal::check_module_name(String const& name)
{
    // The added dots turn every empty component into "..": "" gives "..", ".a" gives "..a." and
    // "a..b" keeps its own, while "a.b" becomes ".a.b." and passes.
    if (("." + name.toStdString() + ".").find("..") != std::string::npos)
        return Error("Module need to have non-empty name.");
    return {};
}

void internal::register_function(String const& path, String const& name, I_Callable_Generic const& function)
{
    // A missing module is made here, so functions can be registered before anything else has asked
    // for their module.
    if (auto const module = get_module(path); module.has_value())
        module.unwrap().addCallable(name, function);
}

void internal::register_property(String const& path, String const& name, Property const& property)
{
    // Through the module's "__insertProperty__", which registers a class or callable that a constant getter answers.
    if (auto const module = get_module(path); module.has_value())
        (void)insert_property(module.unwrap(), meta_property_untyped(name), property);
}

} // namespace zelk
