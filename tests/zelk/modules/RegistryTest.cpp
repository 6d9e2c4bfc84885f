/*
 * Checks how the registry makes, finds, lists and aliases modules by dotted name. `get_module`
 * creates what is missing, `find_module` just looks, and `register_module` puts an existing module
 * under a further name. The registry outlives each test, so modules made in one are still there in
 * the next, and the names are chosen with that in mind.
 */
#include "zelk/modules/registry.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"

#include <algorithm>
#include <string>

using namespace zelk;
using namespace zelk::test;

namespace {

Any member_of(Module const& module, char const* name)
{
    return internal::property_value_of_impl(module, meta_property_untyped(name));
}

// Counts entries by identity, so a module registered under two names is counted twice.
int64_t times_listed(Module const& module)
{
    int64_t times = 0;
    for (Module const& listed : modules())
        times += same_object(listed, module);
    return times;
}

} // namespace

TEST(ModuleRegistry, MakesAMissingModuleAfterItsParentsAsTheirProperty)
{
    EXPECT_TRUE(same_object(get_module("zelk").unwrap(), get_module("zelk").unwrap()));
    EXPECT_TRUE(same_object(find_module("zelk").unwrap(), get_module("zelk").unwrap()));

    // A module that no earlier run of the test in the process made.
    static int runs = 0;
    // Repeated runs in one process use "registry_tests", then "registry_tests_2" and so on. The
    // first run needs "registry_tests" to be absent, and the alias test below creates it as a
    // parent, so this test has to come before that one.
    std::string const top = ++runs == 1 ? "registry_tests" : "registry_tests_" + std::to_string(runs);
    EXPECT_FALSE(find_module(top).has_value());
    // One call makes three modules, and each parent holds the next as a property under its last
    // component: `middle` has "deepest", not the full path.
    Module const deepest = get_module(top + ".middle.deepest").unwrap();
    EXPECT_EQ(deepest.name(), String(top + ".middle.deepest"));
    Module const middle = find_module(top + ".middle").unwrap();
    EXPECT_TRUE(same_object(member_of(middle, "deepest"), deepest));
    EXPECT_TRUE(same_object(member_of(find_module(top).unwrap(), "middle"), middle));

    // Looking up creates nothing.
    EXPECT_FALSE(find_module(top + ".nobody").has_value());
    // Asked a second time because a lookup that created the module would still have answered
    // "missing" the first time.
    EXPECT_FALSE(find_module(top + ".nobody").has_value());
}

TEST(ModuleRegistry, RefusesANameWithAnEmptyComponent)
{
    // The empty component is in turn the whole name, the last, the first and one in the middle.
    for (char const* name : {"", "registry_tests.", ".registry_tests", "registry_tests..inner"}) {
        EXPECT_EQ(error_message(get_module(name)), "Module need to have non-empty name.") << name;
        EXPECT_EQ(error_message(register_module(name, get_module("zelk").unwrap())),
                  "Module need to have non-empty name.")
            << name;
    }
    EXPECT_EQ(error_message(register_module("registry_tests.empty", internal::unchecked_cast<Module>(Any()))),
              "Module need to be valid.");
    // With both the name and the module invalid, the error about the name is the one reported.
    EXPECT_EQ(error_message(register_module("", internal::unchecked_cast<Module>(Any()))),
              "Module need to have non-empty name.");
}

TEST(ModuleRegistry, AnAliasNamesTheSameModuleOnceAndNoOtherAfterIt)
{
    Module const own = get_module("registry_tests.own").unwrap();
    Module const other = get_module("registry_tests.other").unwrap();
    EXPECT_TRUE(register_module("registry_alias.short", own).has_value());
    EXPECT_TRUE(same_object(find_module("registry_alias.short").unwrap(), own));
    EXPECT_TRUE(same_object(member_of(find_module("registry_alias").unwrap(), "short"), own));
    EXPECT_EQ(own.name(), String("registry_tests.own"));
    // Listed once under its own name and once under the alias, while `name()` keeps the name it
    // was made with.
    EXPECT_EQ(times_listed(own), 2);

    // Repeating the same pair succeeds; it is a different module under a taken name that is
    // refused, and the refusal leaves the alias and the list as they were.
    EXPECT_TRUE(register_module("registry_alias.short", own).has_value());
    EXPECT_EQ(error_message(register_module("registry_alias.short", other)),
              "Module with such name is already registered.");
    EXPECT_TRUE(same_object(find_module("registry_alias.short").unwrap(), own));
    EXPECT_EQ(times_listed(other), 1);
}
