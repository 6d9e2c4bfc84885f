#include "tests/zelk/support/testing.h"

#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/describe.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Error.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/types/None.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

namespace zelk {
namespace {

using internal::bad_option_access;
using internal::object_of;
using internal::unchecked_cast;
using test::error_message;
using test::same_object;

/// What `evaluate` was last given: its code, and whether it had a scope.
Any echo(String const& code, Any const& scope)
{
    // The second element is true only if the scope is not None and also has an object. For
    // example, evaluate("1") without a scope comes back as the pair "1" and false.
    return Tuple<String, Boolean>(code, Boolean(!is<None>(scope) && object_of(scope) != nullptr));
}

// Throws a C++ exception instead of returning an Error, so that a test can see the one turned into
// the other.
String failed_code(Any const&)
{
    throw std::runtime_error("no code");
}

/// A language that supplies only what it must, so that the interface's defaults answer the rest.
Class_Generic minimal_language(std::string_view name)
{
    // The getter of canEvaluate throws and the instance is the Integer 5, which is no language.
    // Neither stops the class from being defined; they take effect when a test reads them.
    return class_builder(name)
        .extends<I_Language>()
        .override_methods<I_Language>(method(I_Language::$evaluate, echo, "code, scope").independent(),
                                      method(I_Language::$evaluateExpression, echo, "code, scope").independent(),
                                      method(I_Language::$toCode, failed_code, "value").independent())
        .override_properties<I_HasName>(property(I_HasName::$$name).value(String(name)))
        .override_properties<I_Language>(
            property(I_Language::$$canEvaluate).getter(+[]() -> Boolean { throw std::runtime_error("unreadable"); }),
            property(I_Language::$$family).value(I_Language::Family::fromString("Lisp")),
            property(I_Language::$$instance).value(Integer(5)),
            property(I_Language::$$keywords).value(HashSet<String>()))
        .define()
        .unwrap();
}

// Makes a new object on each call, also for the same class, which the comparison of two objects of
// one class relies on.
I_Language made(Class_Generic const& type)
{
    return I_Language::cast(I_Callable_Generic(type)()).unwrap();
}

TEST(Language, AnswersWithTheDefaultsOfTheInterface)
{
    I_Language const language = made(minimal_language("Minimal"));
    EXPECT_EQ(language.validate("x").size(), 0u);
    EXPECT_EQ(language.completions("x", EvaluationScope(), None()).length().unwrap().value(), 0);
    EXPECT_FALSE(language.symbolAt("x", EvaluationScope(), 0).has_value());
    // The default of resolve finds nothing, which shows as a value without an object and not as an
    // Error.
    EXPECT_EQ(object_of(language.resolve("a.b")), nullptr);
    EXPECT_EQ(language.nativeTypeName(Integer::getType()), "zelk.Integer");
    Signature const signature = Signature::fromString("(a: Integer) -> String").unwrap();
    // By default a signature is written as its own text.
    EXPECT_EQ(language.nativeSignature(signature), signature.toString());
    EXPECT_FALSE(language.builtInTypeName(Integer::getType()).has_value());
    EXPECT_FALSE(language.canValidate());
}

TEST(Language, FallsBackOnErrorsWhereTheInterfaceHasAFallback)
{
    I_Language const language = made(minimal_language("Failing"));
    // The same kind of exception ends differently in a property and in a method: canEvaluate
    // answers false, while toCode hands the message on in an Error.
    EXPECT_FALSE(language.canEvaluate());
    EXPECT_EQ(error_message(language.toCode(Integer(1))), "no code");
    // The family and the keywords are read as the class gave them, so the getter that throws does
    // not affect its neighbours.
    EXPECT_EQ(String(language.family()), "Lisp");
    EXPECT_EQ(language.keywords().length().unwrap().value(), 0);
}

TEST(Language, FallsBackOnAnAnswerOfAnotherTypeOrOverAnError)
{
    // What a property or a method answers is read as a result of its type: a value of another type is its cast
    // Error, and an Error is found up the prototypes of the answer too; either gives the fallback.
    struct Case {
        char const* name;
        Any answer;
    };
    // The second row hides the Error two levels down, behind an instance over another instance, so
    // looking at the answer alone would not find it.
    for (auto const& [name, answer] : {Case{"another type", Integer(5)},
                                       {"over an Error", test::instance_over(test::instance_over(Error("hidden")))}}) {
        // The lambda of nativeTypeName returns an Untyped while its written signature promises a
        // String, so the wrong type comes to light in the call. It captures a copy of the answer,
        // which the method then holds for itself. The name of the row goes into the class name to
        // tell the two classes apart.
        Class_Generic const odd =
            class_builder(std::string("Odd, ") + name)
                .extends<I_Language>()
                .override_methods<I_Language>(
                    method(I_Language::$evaluate, echo, "code, scope").independent(),
                    method(I_Language::$evaluateExpression, echo, "code, scope").independent(),
                    method(I_Language::$toCode, failed_code, "value").independent(),
                    method(
                        I_Language::$nativeTypeName, [answer = answer](Type const&) { return Untyped(answer); },
                        "( type: Type ) -> String")
                        .independent())
                .override_properties<I_HasName>(property(I_HasName::$$name).value(String("Odd")))
                .override_properties<I_Language>(property(I_Language::$$canEvaluate).value(answer),
                                                 property(I_Language::$$family).value(answer),
                                                 property(I_Language::$$instance).value(Integer(5)),
                                                 property(I_Language::$$keywords).value(HashSet<String>()))
                .define()
                .unwrap();
        I_Language const language = made(odd);
        // Both rows must give the fallbacks: an empty text, false and an empty family.
        EXPECT_EQ(language.nativeTypeName(Integer::getType()), "") << name;
        EXPECT_FALSE(language.canEvaluate()) << name;
        EXPECT_EQ(String(language.family()), "") << name;
    }
}

TEST(Language, PassesNoneAsTheScopeOfTheShortForms)
{
    I_Language const language = made(minimal_language("Echo"));
    // The short form has no scope argument, and echo reports false for it. The call below passes a
    // scope, and the pair is then "2" and true.
    auto const plain = Tuple<String, Boolean>::cast(language.evaluate("1").unwrap()).unwrap();
    EXPECT_FALSE(plain.at<1>().value());
    auto const scoped = Tuple<String, Boolean>::cast(language.evaluateExpression("2", EvaluationScope()).unwrap());
    EXPECT_EQ(scoped.unwrap().at<0>(), "2");
    EXPECT_TRUE(scoped.unwrap().at<1>().value());
}

TEST(Language, ThrowsForAMissingOrMistypedMethod)
{
    // Just validate is replaced, by a method that answers an Integer; the rest is inherited from
    // the minimal language.
    Class_Generic const mistyped =
        class_builder("Mistyped")
            .extends(minimal_language("MistypedBase"))
            .override_methods<I_Language>(method(
                                              I_Language::$validate, +[](String const&) { return Integer(1); }, "code")
                                              .independent())
            .define()
            .unwrap();
    I_Language const language = made(mistyped);
    // There is no fallback for this method, so the wrong result type surfaces as an exception. The
    // next line shows that other methods of the same object still answer.
    EXPECT_THROW(language.validate("x"), bad_option_access);
    EXPECT_NO_THROW(language.nativeTypeName(Integer::getType()));
}

TEST(Language, FindsTheInstanceThatALanguageClassNames)
{
    // The instance that this class names is the Integer 5, so asking for it must give an Error and
    // not a language.
    I_Language const language = made(minimal_language("Unnamed"));
    Class<I_Language> const type = unchecked_cast<Class<I_Language>>(class_of(language));
    EXPECT_EQ(error_message(language.instance(type)), "Unknown error");
}

TEST(Language, CountsObjectsOfOneClassAsOneLanguage)
{
    Class_Generic const type = minimal_language("Twice");
    // Two objects of one class and one of another. The first two are different objects, yet they
    // count as the same and compare as EQUAL.
    I_Language const first = made(type), second = made(type), other = made(minimal_language("Other"));
    EXPECT_FALSE(same_object(first, second));
    EXPECT_TRUE(is_same(first, second));
    EXPECT_EQ(compare_objects(first, second), Ordering::EQUAL);
    EXPECT_FALSE(is_same(first, other));
    // Languages of different classes are ordered by their object ids, so the expected value is
    // worked out from the ids and not fixed.
    EXPECT_EQ(compare_objects(first, other), object_id(first) < object_id(other) ? Ordering::LESS : Ordering::GREATER);
}

TEST(Language, FindsListedFamiliesAndMakesOthers)
{
    // A listed family is found as the very object of its constant. For "Cobol", which is not
    // listed, tryFromString gives nothing, whereas fromString makes a new family with that text.
    auto const python = I_Language::Family::tryFromString("Python");
    ASSERT_TRUE(python.has_value());
    EXPECT_TRUE(same_object(python.unwrap(), I_Language::Family(I_Language::Family::PYTHON)));
    EXPECT_FALSE(I_Language::Family::tryFromString("Cobol").has_value());
    EXPECT_EQ(String(I_Language::Family::fromString("Cobol")), "Cobol");
}

} // namespace
} // namespace zelk
