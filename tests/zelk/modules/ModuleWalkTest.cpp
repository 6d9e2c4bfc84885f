/*
 * Walks all registered modules and checks that the signature of each callable found there can be
 * read. `module` goes through the properties of a module's class and passes classes to `klass` and
 * functions to `callable`; `klass` passes methods, getters and setters on to `callable` as well.
 * Problems are collected as lines with the member's path instead of ending the walk, so one run
 * reports them all.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Map.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/registry.h"

#include <exception>
#include <set>
#include <string>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

/// Calls `visit` with each name of `map` and its value, read as a `V`.
template <typename V, typename Visit>
void for_each_named(I_Map_Generic const& map, Visit const& visit)
{
    for (Any const& key : map.keys().unwrap())
        visit(String::cast(key).unwrap().toStdString(), V::cast(map.get(key).unwrap()).unwrap());
}

/// Reads the signature of every callable that a host or a script reaches through the modules, and keeps a line for
/// each one that does not read.
class SignatureWalk {
public:
    void module(Module const& module)
    {
        // Each class and function of a module is a property of the module's own class.
        for_each_named<Property>(
            class_of(module).definedProperties(), [&](std::string const& name, Property const& property) {
                std::string const path = module.name().toStdString() + "." + name;
                Any const member = property.getValue(module);
                // The class cast must come first: a class can be called too, so it could pass for
                // a function and its members would be skipped.
                if (auto const type = Class_Generic::cast(member); type.has_value()) {
                    // `insert` answers false in `second` for a name already seen, so a class
                    // reachable under several names or modules is read once. Classes are told
                    // apart by name alone.
                    if (visited_.insert(type.unwrap().name().toStdString()).second)
                        klass(path, type.unwrap());
                } else if (auto const function = I_Callable_Generic::cast(member); function.has_value()) {
                    callable(path, function.unwrap());
                }
            });
    }

    std::vector<std::string> const& failures() const { return failures_; }
    size_t callableCount() const { return callables_; }

private:
    void klass(std::string const& path, Class_Generic const& type)
    {
        for_each_named<I_Callable_Generic>(type.definedMethods(), [&](std::string const& name, auto const& method) {
            callable(path + "." + name, method);
        });
        for_each_named<Property>(type.definedProperties(), [&](std::string const& name, Property const& property) {
            callable(path + "." + name + " (getter)", property.getter());
            // A getter is read for each property, a setter only where there is one.
            if (auto const setter = property.setter(); setter.has_value())
                callable(path + "." + name + " (setter)", setter.unwrap());
        });
    }

    void callable(std::string const& path, I_Callable_Generic const& function)
    {
        // Counted before the read, so callables that fail are included.
        ++callables_;
        try {
            Signature const signature = function.signature();
            if (signature.toString().isEmpty())
                failures_.push_back(path + ": an empty signature");
            // The names are thrown away; asking for them makes each type resolve, and a failure
            // lands in the handlers below.
            for (Type const& type : signature.parameterTypes())
                (void)type.name();
            (void)signature.resultType().name();
        } catch (Error const& error) {
            failures_.push_back(path + ": " + error.message().toStdString());
        } catch (std::exception const& exception) {
            failures_.push_back(path + ": " + exception.what());
        }
    }

    std::set<std::string> visited_;
    std::vector<std::string> failures_;
    size_t callables_ = 0;
};

} // namespace

TEST(ModuleWalk, EveryCallableMemberOfEveryModuleHasAReadableSignature)
{
    SignatureWalk walk;
    for (Module const& module : modules())
        walk.module(module);
    // Without a lower bound, a walk that found nothing would pass with an empty list of failures.
    EXPECT_GT(walk.callableCount(), 1000u);
    EXPECT_THAT(walk.failures(), testing::IsEmpty());
}
