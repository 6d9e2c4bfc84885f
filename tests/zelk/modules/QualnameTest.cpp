/*
 * Checks the text that `qualname` writes for classes, methods, functions and types, and that
 * `resolve_qualname` leads from such a path back to the same object. Several cases run twice,
 * through the C++ function and through the builtin of the same name, so the two must agree. The
 * resolving tests build a `Family` first, because their `qualname_tests` paths need its module and
 * classes.
 */
#include "zelk/modules/qualname.h"
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Class.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/definitions/class_builder.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using internal::class_builder;
using internal::unchecked_cast;
using test::error_message;
using test::same_object;

namespace {

// Looks the function up by its full path, so "display" becomes "zelk.display", and unwraps the
// cast, so the tests use the result without checking it.
I_Callable_Generic builtin(char const* name)
{
    return I_Callable_Generic::cast(find_function(String(std::string("zelk.") + name))).unwrap();
}

/// A module of its own with a class that has two children, the second not in the module.
struct Family {
    Module module = get_module("qualname_tests").unwrap();
    Class_Generic root = class_builder("Root").define().unwrap();
    Class_Generic first = class_builder("First").extends(root).define().unwrap();
    Class_Generic second = class_builder("Second").extends(root).define().unwrap();

    // Only `root` is added here, so a path to `second` has to go through the children of `root`:
    // "qualname_tests.Root.Second".
    Family() { (void)module.addClass(root); }
};

} // namespace

TEST(Qualname, QualifiesClassesCallablesAndTypesByTheirModules)
{
    Class_Generic const list = List_Generic::getClass();
    Type const integer = Integer::getType();
    Type const integerOrString = Type::unionOf({integer, String::getType()});
    I_Callable_Generic const unnamed = [] { return 1; };

    EXPECT_EQ(qualname(list), "zelk.List");
    EXPECT_EQ(qualname(list.definedMethod("append").unwrap()), "zelk.List.append");
    EXPECT_EQ(qualname(List<Integer>::getClass()), "zelk.List<zelk.Integer>");
    EXPECT_EQ(qualname(HashMap<String, List<Any>>::getClass()), "zelk.HashMap<zelk.String, zelk.List<zelk.Any>>");
    EXPECT_EQ(qualname(unchecked_cast<I_Callable_Generic>(find_function("zelk.print"))), "zelk.print");
    // On its own a callable without a name gives an empty string, but as a member of a union it is
    // written as "{function}", as checked below.
    EXPECT_EQ(qualname(unnamed), "");

    EXPECT_EQ(qualname(integerOrString), "zelk.Integer | zelk.String");
    // A union inside an intersection is put in parentheses, without which the text could be read
    // as a different grouping.
    EXPECT_EQ(qualname(Type::intersection({Computed_Generic::getClass(), integerOrString})),
              "zelk.Computed & ( zelk.Integer | zelk.String )");
    // A union of no types is written as Void, not as an empty string.
    EXPECT_EQ(qualname(Type::unionOf({})), "zelk.Void");
    // The callable is passed first but written last, so the text does not simply follow the order
    // of the arguments.
    EXPECT_EQ(qualname(Type::unionOf({unnamed, integer})), "zelk.Integer | {function}");
    EXPECT_EQ(qualname(Any::getType()), "zelk.Any");
    EXPECT_EQ(qualname(Untyped::getType()), "zelk.Untyped");

    // The builtin writes a Type as one, and anything else callable by its declaration.
    EXPECT_EQ(builtin("qualname")(integerOrString), "zelk.Integer | zelk.String");
    EXPECT_EQ(builtin("qualname")(list), "zelk.List");
    EXPECT_EQ(builtin("qualname")(builtin("display")), "zelk.display");
    // An argument that is neither a type nor callable comes back as an error result of the call,
    // and just part of its text is compared.
    EXPECT_THAT(error_message(builtin("qualname")(5)), testing::HasSubstr("Expected argument"));
}

TEST(Qualname, ResolvesWhatItQualifies)
{
    Family const family;
    Module const core = find_module("zelk").unwrap();
    // Each value makes a round trip: its path is written, then resolved, and must give the
    // identical object and not merely an equal one.
    for (Any const& named : {Any(List_Generic::getClass()), Any(find_function("zelk.print")),
                             Any(find_function("zelk.display")), Any(family.root)}) {
        String const path = qualname(unchecked_cast<I_Callable_Generic>(named));
        EXPECT_TRUE(same_object(resolve_qualname(path), named)) << path;
        EXPECT_TRUE(same_object(builtin("resolve_qualname")(path), named)) << path;
    }
    // A path of one component stands for the module itself.
    EXPECT_TRUE(same_object(resolve_qualname("zelk"), core));
    // A property's value, and a direct child of a class.
    EXPECT_TRUE(same_object(resolve_qualname("zelk.Lazy"), Computed_Generic::getLazyType()));
    EXPECT_TRUE(same_object(resolve_qualname("qualname_tests.Root.Second"), family.second));
}

TEST(Qualname, ResolvingWhatNamesNothingGivesAnError)
{
    Family const family;
    // The first element spells out `std::pair` because the element type is deduced from it; bare
    // braces have no type of their own. The cases fail at successive stages: no path, no module,
    // no such name in the module, no such child of a class. "zelk.List.append" is what `qualname`
    // writes for the method, yet it does not resolve, so not every written name can be read back.
    for (auto const& [path, message] : {
             std::pair{"", "Path cannot be empty."},
             {"nowhere.List", "Module 'nowhere' not found."},
             {"zelk.NoSuchThing", "'NoSuchThing' not found in module 'zelk'."},
             {"zelk.List.append", "Cannot resolve 'append' in path 'zelk.List.append'."},
             {"qualname_tests.Root.Third", "Cannot resolve 'Third' in path 'qualname_tests.Root.Third'."},
         }) {
        EXPECT_EQ(error_message(resolve_qualname(path)), message) << path;
        EXPECT_EQ(error_message(builtin("resolve_qualname")(path)), message) << path;
    }
}
