#include "tests/zelk/support/testing.h"

#include "zelk/callables/Ellipsis.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/languages/JavaScriptLanguage.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/registry.h"
#include "zelk/types/None.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

#include <string>

namespace zelk {
namespace {

using internal::unchecked_cast;
using test::error_message;
using test::same_object;

constexpr char const* NO_DEFAULT = "No default JavaScriptLanguage implementation set.";

/// What a host's method was given: the code and how many arguments came with it.
Tuple<String, Integer> echo(String const& code, Ellipsis<Any> const& rest)
{
    return Tuple<String, Integer>(code, Integer(1 + rest.length()));
}

std::string echoed(Any const& result)
{
    auto const call = Tuple<String, Integer>::cast(result);
    if (!call)
        return "not echoed: " + error_message(result);
    return call.unwrap().at<0>().toStdString() + "/" + std::to_string(call.unwrap().at<1>().value());
}

/// A host's engine: `members` says which of `evaluate` and `evaluateExpression` it defines, and `canEvaluate` is what
/// its property of that name answers, if it has one.
Class<JavaScriptLanguage> engine(std::string_view name, bool evaluates, bool evaluatesExpressions,
                                 Any const& canEvaluate = {})
{
    class_builder type(name);
    type.extends<JavaScriptLanguage>();
    if (evaluates)
        type.override_methods<JavaScriptLanguage>(method(I_Language::$evaluate, echo, "code, rest...").independent());
    if (evaluatesExpressions)
        type.override_methods<JavaScriptLanguage>(
            method(I_Language::$evaluateExpression, echo, "code, rest...").independent());
    if (internal::object_of(canEvaluate))
        type.override_properties<JavaScriptLanguage>(property(I_Language::$$canEvaluate).value(canEvaluate));
    return unchecked_cast<Class<JavaScriptLanguage>>(type.define().unwrap());
}

bool is_default(Class_Generic const& type)
{
    auto const set = JavaScriptLanguage::defaultImplementation();
    return set.has_value() && same_object(set.unwrap(), type);
}

Property default_implementation_property()
{
    return JavaScriptLanguage::getClass().definedProperty(JavaScriptLanguage::$$defaultImplementation).unwrap();
}

I_Callable_Generic module_function(char const* name)
{
    return find_module("zelk.javascript").unwrap().findCallable(name).unwrap();
}

// The slot is the process's: this test sees it empty only when it runs first, as it does in its own process.
TEST(JavaScriptLanguage, AdoptsTheFirstDerivedClassUntilAnotherIsSet)
{
    if (!JavaScriptLanguage::defaultImplementation().has_value()) {
        EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("1")), NO_DEFAULT);
        EXPECT_EQ(error_message(module_function("evaluate_expr")("1")), NO_DEFAULT);
        EXPECT_FALSE(JavaScriptLanguage::canEvaluate());
        EXPECT_TRUE(is<None>(default_implementation_property().getValue(JavaScriptLanguage::getClass())));

        // A class that is named as the bridge is never taken for an implementation.
        engine("JavaScriptLanguage", true, true);
        EXPECT_FALSE(JavaScriptLanguage::defaultImplementation().has_value());
    }
    auto const first = engine("FirstEngine", true, false, Boolean(true));
    if (!is_default(first))
        JavaScriptLanguage::setDefaultImplementation(first);
    auto const second = engine("SecondEngine", false, true, Integer(1));
    EXPECT_TRUE(is_default(first)) << "a later class does not replace the first";
    EXPECT_TRUE(JavaScriptLanguage::canEvaluate());
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluate("x").unwrap()), "x/1");
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluate("x", EvaluationScope()).unwrap()), "x/2");
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluateExpression("x")), NO_DEFAULT);

    JavaScriptLanguage::setDefaultImplementation(second);
    EXPECT_TRUE(is_default(second));
    EXPECT_FALSE(JavaScriptLanguage::canEvaluate()) << "a canEvaluate that is no Boolean is false";
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("x")), NO_DEFAULT) << "the first class's method is not kept";
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluateExpression("y", EvaluationScope()).unwrap()), "y/2");
}

TEST(JavaScriptLanguage, CountsMembersOnlyInheritedFromTheBridgeAsAbsent)
{
    // A class derived from the host's inherits the host's members, which count.
    auto const base = engine("BaseEngine", true, true, Boolean(true));
    auto const derived =
        unchecked_cast<Class<JavaScriptLanguage>>(class_builder("DerivedEngine").extends(base).define().unwrap());
    JavaScriptLanguage::setDefaultImplementation(derived);
    EXPECT_TRUE(JavaScriptLanguage::canEvaluate());
    EXPECT_EQ(echoed(JavaScriptLanguage::evaluateExpression("2").unwrap()), "2/1");

    // The bridge's own members would forward to themselves, and its canEvaluate would repeat the flag it had.
    JavaScriptLanguage::setDefaultImplementation(engine("EmptyEngine", false, false));
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluate("1")), NO_DEFAULT);
    EXPECT_EQ(error_message(JavaScriptLanguage::evaluateExpression("1", EvaluationScope())), NO_DEFAULT);
    EXPECT_FALSE(JavaScriptLanguage::canEvaluate());
}

TEST(JavaScriptLanguage, ForwardsTheModuleFunctionsAndTheLanguageMethods)
{
    JavaScriptLanguage::setDefaultImplementation(engine("ModuleEngine", true, true, Boolean(true)));
    EXPECT_EQ(echoed(module_function("evaluate")("a")), "a/1");
    EXPECT_EQ(echoed(module_function("evaluate")("a", None())), "a/1");
    EXPECT_EQ(echoed(module_function("evaluate")("a", EvaluationScope())), "a/2");
    EXPECT_EQ(echoed(module_function("evaluate_expr")("b", EvaluationScope())), "b/2");
    EXPECT_THAT(error_message(module_function("evaluate")("a", Integer(3))), testing::HasSubstr("EvaluationScope"));

    // Through the language interface, which passes None as the scope of its short forms.
    I_Language const language = JavaScriptLanguage::instance();
    EXPECT_EQ(echoed(language.evaluate("c").unwrap()), "c/1");
    EXPECT_EQ(echoed(language.evaluateExpression("d", EvaluationScope()).unwrap()), "d/2");
    EXPECT_TRUE(language.canEvaluate());

    auto const module = find_module("zelk.javascript").unwrap();
    EXPECT_EQ(String::cast(module.propertyValue("doc").unwrap()).unwrap(), "Interface to JavaScript language.");
}

TEST(JavaScriptLanguage, SetsTheImplementationThroughItsClassProperty)
{
    auto const engineClass = engine("PropertyEngine", true, false);
    Property const slot = default_implementation_property();
    slot.setter().unwrap()(engineClass).unwrap();
    EXPECT_TRUE(same_object(slot.getValue(JavaScriptLanguage::getClass()), engineClass));

    // What is not a class derived from the bridge's is refused, and the slot keeps its class.
    EXPECT_THAT(error_message(slot.setter().unwrap()(Integer::getClass())), testing::HasSubstr("JavaScriptLanguage"));
    EXPECT_TRUE(is_default(engineClass));
}

TEST(JavaScriptLanguage, ConstructsItsOneInstance)
{
    JavaScriptLanguage const& shared = JavaScriptLanguage::instance();
    EXPECT_TRUE(same_object(I_Callable_Generic(JavaScriptLanguage::getClass())(), shared));
    EXPECT_EQ(shared.name(), "JavaScript");
    EXPECT_EQ(String(I_Language(shared).family()), "JavaScript");
    EXPECT_EQ(find_module("zelk.javascript").unwrap().findClass("JavaScriptLanguage").unwrap().name(),
              "JavaScriptLanguage");

    // A host class that does not define `instance` inherits the bridge's.
    auto const host = unchecked_cast<Class<I_Language>>(engine("InstanceEngine", true, true));
    EXPECT_TRUE(same_object(I_Language(shared).instance(host).unwrap(), shared));
}

} // namespace
} // namespace zelk
