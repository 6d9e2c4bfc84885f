/*
 * Builds classes at run time, calls them like functions and checks what construction does and in
 * which order. The callbacks of the first two tests write their names into one shared log through
 * note(), and the tests compare that log with the expected order. The log outlives a test, so it
 * has to be cleared before each construction whose steps are checked. The last two tests call a
 * generic class with a type argument, and make an instance of a language class to print a
 * signature with it.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Language.h"
#include "zelk/collections/I_Set.h"
#include "zelk/collections/List.h"
#include "zelk/values/string_builder.h"

using namespace zelk;
using namespace zelk::test;

namespace {

/// What the steps of a construction wrote down, in order.
std::vector<std::string>& steps()
{
    // A function-local static, so the log exists from its first use and is the same one for every
    // callback and test in this file.
    static std::vector<std::string> written;
    return written;
}

// Logs the step and passes the result through, so one expression can serve as the whole body of a
// callback. The field initialiser hands back 1 this way, while the other callbacks return the
// empty Any, with which construction goes on.
Any note(char const* step, Any const& result = {})
{
    steps().emplace_back(step);
    return result;
}

} // namespace

TEST(Construction, RunsInitialisersInitAndOwnPostInitialisersBeforeInheritedOnes)
{
    Class_Generic const base =
        class_builder("ConstructedBase").post_init([](Any const&) { return note("base post_init"); }).define().unwrap();
    // Inherits the base's post-initialiser and adds one callback of each kind, so a single
    // construction passes through four logged steps.
    Class_Generic const derived =
        class_builder("Constructed")
            .extends(base)
            .fields(field("_first").initializer([] { return note("field", 1); }))
            .methods(method(
                "__init__", [](Any const&, Integer const&) { return note("__init__"); }, "self, n"))
            .post_init([](Any const&) { return note("own post_init"); })
            .define()
            .unwrap();
    steps().clear();
    Any const instance = I_Callable_Generic(derived)(5);
    // A failed construction would answer an Error here instead of an instance, so the kind is
    // checked before the order.
    EXPECT_TRUE(is_kind(instance, internal::ObjectType::INSTANCE)) << instance;
    EXPECT_EQ(steps(), (std::vector<std::string>{"field", "__init__", "own post_init", "base post_init"}));

    // A failing post-initialiser drops the instance, and the later ones do not run.
    Class_Generic const failing = class_builder("ConstructedFailing")
                                      .extends(base)
                                      .post_init([](Any const&) { return Error("refused"); })
                                      .define()
                                      .unwrap();
    steps().clear();
    EXPECT_EQ(error_message(I_Callable_Generic(failing)()), "refused");
    // The log is empty because the class's own post-initialiser runs first and fails before the
    // inherited one, which would have logged its name.
    EXPECT_TRUE(steps().empty());
    // The base declares no `__init__`, so there is nothing to take the argument 1 and the call is
    // refused.
    EXPECT_EQ(error_message(I_Callable_Generic(base)(1)),
              "[ConstructedBase] Unexpected arguments on construct instance of the class.");
}

TEST(Construction, AnInitialisersExceptionOrErrorIsTheResultAndNoPostInitialiserRuns)
{
    // One `__init__` with three outcomes, chosen by its argument: a negative number throws, 0
    // returns an Error, and a positive number logs the step and succeeds.
    Class_Generic const throwing = class_builder("ConstructedThrowing")
                                       .methods(method(
                                           "__init__",
                                           [](Any const&, Integer const& n) {
                                               if (n.value() < 0)
                                                   throw std::invalid_argument("negative");
                                               // Wrapped in Any because the lambda's return type is
                                               // deduced, and this return must have the same type
                                               // as the one below.
                                               if (n.value() == 0)
                                                   return Any(Error("zero"));
                                               return note("__init__");
                                           },
                                           "self, n"))
                                       .post_init([](Any const&) { return note("post_init"); })
                                       .define()
                                       .unwrap();
    I_Callable_Generic const make = throwing;
    struct Case {
        Any argument;
        std::string message;
    };
    for (auto const& [argument, message] : {Case{Integer(-1), "negative"}, Case{Integer(0), "zero"}}) {
        steps().clear();
        EXPECT_EQ(error_message(make(argument)), message);
        // Neither failure may leave a trace: `__init__` gives up before it logs, and the
        // post-initialiser must not run afterwards.
        EXPECT_TRUE(steps().empty()) << message;
    }
    // "x" cannot be coerced to an Integer, so the argument is refused during its conversion and
    // the body of `__init__` is not entered.
    EXPECT_TRUE(is<BadArgument>(make(String("x"))));
    steps().clear();
    EXPECT_TRUE(is_kind(make(Integer(3)), internal::ObjectType::INSTANCE));
    EXPECT_EQ(steps(), (std::vector<std::string>{"__init__", "post_init"}));
}

TEST(Construction, OfAGenericClassInstantiatesItOnce)
{
    // Calling the generic class with a type gives a class, not a list. The class Integer and the
    // type Integer lead to the same object, so code may compare such classes by identity.
    Any const first = I_Callable_Generic(List_Generic::getClass())(Integer::getClass());
    Any const second = I_Callable_Generic(List_Generic::getClass())(Integer::getType());
    ASSERT_TRUE(is<Class_Generic>(first)) << first;
    EXPECT_TRUE(same_object(first, second));
    // The number 5 is not a type, so it cannot serve as a type argument.
    EXPECT_EQ(error_message(I_Callable_Generic(List_Generic::getClass())(5)),
              "[List] Expected typemasks as arguments.");
}

TEST(Construction, PrintsASignatureInALanguage)
{
    auto const typeName = [](Type const& type) { return string_builder("<", type.name()).append(">").build(); };
    // Answers a fixed text for an Integer whatever its number is, which is enough here because 5
    // is the one Integer default in the signature.
    auto const code = [](Any const& value) { return is<Integer>(value) ? String("0x5") : String(""); };
    // The unary plus turns the lambdas, which capture nothing, into plain function pointers. The
    // class removes both evaluating methods and answers false for canEvaluate, so the two stay
    // consistent.
    Class_Generic const language =
        class_builder("Bracketed")
            .extends<I_Language>()
            .methods_delete<I_Language>("evaluate", "evaluateExpression")
            .override_methods<I_Language>(method(I_Language::$nativeTypeName, +typeName, "type").independent(),
                                          method(I_Language::$toCode, +code, "value").independent())
            .override_properties<I_HasName>(property(I_HasName::$$name).value("Bracketed"))
            .override_properties<I_Language>(property(I_Language::$$canEvaluate).value(false),
                                             property(I_Language::$$family).value(String("Bracketed")),
                                             property(I_Language::$$instance).value(None()),
                                             property(I_Language::$$keywords).value(None()))
            .define()
            .unwrap();
    Any const made = I_Callable_Generic(language)();
    ASSERT_TRUE(is<I_Language>(made)) << made;
    I_Language const bracketed = I_Language::cast(made).unwrap();
    Signature const signature = Signature::fromString("(a: Integer = 5, b: String = 'x') -> Boolean").unwrap();
    // The language supplies the type names in angle brackets and the text 0x5. The parameter
    // names, the parentheses and the arrow come out as without a language.
    EXPECT_EQ(signature.toString(Signature::Format::WITH_DEFAULTS | Signature::Format::QUALNAMES, bracketed),
              "( a: <Integer> = 0x5, b: <String> = 'x' ) -> <Boolean>");
}
