/*
 * Checks how languages, classes, functions and types are found by text, with or without a module
 * in front. A qualified name goes to its module, while a bare name is searched through the
 * modules, where importance and the core family settle clashes. The classes defined here stay
 * registered for the life of the process, so each test uses names of its own. Misses are checked
 * as empty results, not as errors.
 */
#include "zelk/modules/lookup.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/languages/CppLanguage.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Type.h"
#include "zelk/values/Integer.h"

#include <memory>

using namespace zelk;

namespace {

Any no_code(String const&, Any const&)
{
    return Any();
}

/// A language class whose property "instance" publishes one instance of it, named `name`.
I_Language published_language(char const* type, char const* name, int32_t importance)
{
    // The getter is part of the class and so exists before the instance it must answer. Both share
    // this holder, which is empty until the class has been called to make the instance.
    auto const published = std::make_shared<Any>();
    auto const made =
        class_builder(type)
            .module("zebra_tests")
            .extends<I_Language>()
            .importance(importance)
            .override_methods<I_Language>(method(I_Language::$evaluate, no_code, "code, scope").independent(),
                                          method(I_Language::$evaluateExpression, no_code, "code, scope").independent(),
                                          method(
                                              I_Language::$toCode, +[](Any const&) { return String(); }, "value")
                                              .independent())
            .override_properties<I_HasName>(property(I_HasName::$$name).value(String(name)))
            .override_properties<I_Language>(
                property(I_Language::$$canEvaluate).value(false),
                property(I_Language::$$family).value(I_Language::Family::fromString(name)),
                property(I_Language::$$instance).getter([published] { return *published; }),
                property(I_Language::$$keywords).value(HashSet<String>()))
            .define()
            .unwrap();
    *published = I_Callable_Generic(made)();
    return I_Language::cast(*published).unwrap();
}

} // namespace

TEST(Lookup, FindsALanguageByItsClassOrByPartOfItsNameAndTheInternalOnesLast)
{
    // Published once in the process, as a class and its language stay for its life.
    static I_Language const hidden =
        published_language("HiddenZebraBridge", "Zebra Internal", static_cast<int32_t>(Importance::INTERNAL));
    static I_Language const shown =
        published_language("ZebraBridge", "Zebra", static_cast<int32_t>(Importance::DEFAULT));

    // Part of the name is enough and case does not matter. "zeb" fits both "Zebra" and "Zebra
    // Internal", and the internal one was published first, so it is importance and not order that
    // picks the answer.
    for (char const* name : {"zeb", "ZEBRA", "Zebra"})
        EXPECT_TRUE(test::same_object(find_language(name).unwrap(), shown)) << name;
    // An internal language can still be found when the text fits its name and not that of the
    // other.
    EXPECT_TRUE(test::same_object(find_language("internal").unwrap(), hidden));
    // A class of that name decides, whatever the names of the bridges.
    EXPECT_TRUE(test::same_object(find_language("HiddenZebraBridge").unwrap(), hidden));
    EXPECT_TRUE(test::same_object(find_language("zelk.CppLanguage").unwrap(), CppLanguage::instance()));
    EXPECT_TRUE(test::same_object(find_language("c++").unwrap(), CppLanguage::instance()));
    EXPECT_TRUE(find_language("").has_value());
    EXPECT_FALSE(find_language("no such language").has_value());
    // List is a class but no language, so a match by class name alone is not enough.
    EXPECT_FALSE(find_language("List").has_value());
}

TEST(Lookup, FindsClassesFunctionsAndTypesByTheirNamesWithoutTheBlanksAround)
{
    Any const print = find_function("zelk.print");
    // Without a function here, the comparisons below would not show that anything was found.
    ASSERT_TRUE(internal::object_of(print));
    for (char const* name : {" print ", "\tprint", "zelk.print ", " zelk.print"})
        EXPECT_TRUE(test::same_object(find_function(name), print)) << name;
    EXPECT_TRUE(test::same_object(find_function(" List.append "), List_Generic::getClass().definedMethod("append")));
    EXPECT_TRUE(test::same_object(find_class(" List<Integer> "), find_class("List<Integer>")));
    EXPECT_EQ(find_type(" Integer ").unwrap(), Integer::getType());
}

TEST(Lookup, AMissAMalformedNameOrAFailedInstantiationGivesNoneAndNoError)
{
    // The names fail in different ways: a bracket left open, too many arguments, an unknown
    // argument type, arguments for a class that takes none, and plain misses with and without a
    // qualifier.
    for (char const* name : {"List<Integer", "List<Integer, String>", "List<NoSuchTypeAnywhere>", "Integer<String>",
                             "zelk.NoSuchClassAnywhere", "NoSuchClassAnywhere", "zelk.List.NoSuchClassAnywhere"})
        EXPECT_FALSE(internal::object_of(find_class(name))) << name;
    // find_function does not drop an unknown qualifier as find_class does below: `print` exists,
    // yet "NoSuchClassAnywhere.print" finds nothing.
    for (char const* name : {"zelk.noSuchFunctionAnywhere", "List.noSuchMethodAnywhere", "noSuchFunctionAnywhere",
                             "NoSuchClassAnywhere.print"})
        EXPECT_FALSE(internal::object_of(find_function(name))) << name;

    // A qualifier that is neither a module nor a class leaves the bare name to the search of all modules.
    EXPECT_TRUE(test::same_object(find_class("noSuchModuleAnywhere.List"), List_Generic::getClass()));
    EXPECT_TRUE(test::same_object(find_class("zelk.List"), List_Generic::getClass()));
    // A class can be called to make an instance, so find_function answers it too.
    EXPECT_TRUE(test::same_object(find_function("zelk.List"), List_Generic::getClass()));
    EXPECT_TRUE(
        test::same_object(find_class("HashMap<String, List<Integer>>"), HashMap<String, List<Integer>>::getClass()));
}

TEST(Lookup, ABareNameFoundInTwoModulesIsFoundOnlyWhereAllButOneAreInternal)
{
    get_module("lookup_tests_hidden").unwrap().setImportance(Importance::INTERNAL);
    get_module("lookup_tests_hidden_too").unwrap().setImportance(Importance::INTERNAL);
    // Defines a fresh class on each call, so two calls with one name give two different classes
    // and the name becomes ambiguous.
    auto const define = [](char const* name, char const* module) {
        return class_builder(name).module(module).define().unwrap();
    };
    define("LookupTwin", "lookup_tests_one");
    define("LookupTwin", "lookup_tests_two");
    define("LookupHidden", "lookup_tests_hidden");
    define("LookupHidden", "lookup_tests_hidden_too");
    define("LookupShadowed", "lookup_tests_hidden");
    Class_Generic const shown = define("LookupShadowed", "lookup_tests_one");

    // LookupTwin has two candidates of default importance and LookupHidden two internal ones, so
    // neither has a single winner. The unknown module in the third name leads back to the search
    // by bare name, which is just as ambiguous.
    for (char const* name : {"LookupTwin", "LookupHidden", "other_module.LookupTwin"})
        EXPECT_FALSE(internal::object_of(find_class(name))) << name;
    // One candidate is internal and gives way, so the other is the single one left.
    EXPECT_TRUE(test::same_object(find_class("LookupShadowed"), shown));
    // Naming the module settles what the bare name could not.
    EXPECT_TRUE(internal::object_of(find_class("lookup_tests_two.LookupTwin")));
}

TEST(Lookup, AModuleOfTheCoreFamilyDecidesABareNameAtOnceEvenForTheCandidateItHoldsToo)
{
    // The modules are visited in the order in which they were registered.
    Class_Generic const first = class_builder("LookupSettled").module("lookup_settled_first").define().unwrap();
    // Puts the same class into a second module, whose name is of the core family. The search meets
    // `first` in its own module, then again here, and must stop; going on to the last module would
    // find a second class and make the name ambiguous.
    ASSERT_TRUE(get_module("zelk_lookup_settled").unwrap().addClass(first).has_value());
    class_builder("LookupSettled").module("lookup_settled_last").define().unwrap();

    EXPECT_TRUE(test::same_object(find_class("LookupSettled"), first));
    EXPECT_TRUE(test::same_object(find_function("LookupSettled"), first));
}

TEST(Lookup, AModuleRegisteredUnderANameOfTheCoreFamilyDecidesABareNameThere)
{
    // An internal module would give way to a module of default importance, but the name of the core family under which
    // it is also registered decides first, though its own name is not of that family.
    Module const hidden = get_module("lookup_alias_hidden").unwrap();
    hidden.setImportance(Importance::INTERNAL);
    Class_Generic const aliased = class_builder("LookupAliased").module("lookup_alias_hidden").define().unwrap();
    // Adds a second name for the module without renaming it, as the check of name() below
    // confirms. The search must therefore go by the name of registration: by the module's own
    // name, the class in lookup_alias_shown would win, as in the LookupShadowed case.
    ASSERT_TRUE(register_module("zelk_lookup_alias", hidden).has_value());
    class_builder("LookupAliased").module("lookup_alias_shown").define().unwrap();
    EXPECT_EQ(hidden.name(), "lookup_alias_hidden");

    EXPECT_TRUE(test::same_object(find_class("LookupAliased"), aliased));
    EXPECT_TRUE(test::same_object(find_function("LookupAliased"), aliased));
    // Types are found by the same rule, through find_type as well as through the type parser;
    // otherwise one text could mean two classes.
    EXPECT_EQ(find_type("LookupAliased").unwrap(), Type(aliased));
    EXPECT_EQ(Type::parse("LookupAliased").unwrap(), Type(aliased));
}
