#include "tests/system/module_walk.h"

#include "zelk/collections/I_Map.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"

#include <set>

namespace zelk::test {

namespace {

/// Calls `visit` with each name of `map` and its value, read as a `V`.
template <typename V, typename Visit>
void for_each_named(I_Map_Generic const& map, Visit const& visit)
{
    for (Any const& key : map.keys().unwrap())
        visit(String::cast(key).unwrap().toStdString(), V::cast(map.get(key).unwrap()).unwrap());
}

void walk_class(ModuleVisitor const& visitor, std::string const& path, Class_Generic const& type)
{
    visitor.onClass(path, type);
    for_each_named<I_Callable_Generic>(type.definedMethods(), [&](std::string const& name, auto const& method) {
        visitor.onMethod(path + "." + name, type, method);
    });
    for_each_named<Property>(type.definedProperties(), [&](std::string const& name, Property const& property) {
        visitor.onMethod(path + "." + name + " (getter)", type, property.getter());
        if (auto const setter = property.setter(); setter.has_value())
            visitor.onMethod(path + "." + name + " (setter)", type, setter.unwrap());
    });
}

} // namespace

void walk_modules(ModuleVisitor const& visitor)
{
    std::set<std::string> visited;
    for (Module const& module : modules()) {
        auto const visit = [&](std::string const& name, Property const& property) {
            std::string const path = module.name().toStdString() + "." + name;
            Any const member = property.getValue(module);
            if (auto const type = Class_Generic::cast(member); type.has_value()) {
                if (visited.insert(type.unwrap().name().toStdString()).second)
                    walk_class(visitor, path, type.unwrap());
            } else if (auto const function = I_Callable_Generic::cast(member); function.has_value()) {
                visitor.onFunction(path, function.unwrap());
            }
        };
        // The classes and functions added to a module are properties of the module's own class; the properties
        // inserted into it are the module object's own.
        for_each_named<Property>(class_of(module).definedProperties(), visit);
        for_each_named<Property>(own_properties_of(module), visit);
    }
}

} // namespace zelk::test
