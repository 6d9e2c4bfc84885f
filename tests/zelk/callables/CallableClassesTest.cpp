/*
 * Checks the classes behind callables: their descriptions, the attributes they keep, the constants
 * and multimethods among them, and the types that match them. Calling a class makes an instance,
 * while calling a generic class with a type argument makes an instantiation, which is a class to
 * be called in turn; many tests go through both steps. Attributes are written by one route, such
 * as a setter, a field or a property, and read back by another, which shows that the routes share
 * one state. Later tests compare type matching with casts, prototypes included, and the last
 * compares objects by identity to show what is handed on without a copy.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_Language.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Tuple.h"
#include "zelk/definitions/member_builder.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_multimethod.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Untyped.h"

#include <atomic>
#include <thread>

using namespace zelk;
using namespace zelk::test;

namespace {

/// A class of script-like callables, which keep their attributes in their fields; a call answers itself and its
/// number of arguments.
Class_Generic callable_class(char const* name)
{
    // A call arrives as the instance and one sequence of its arguments. The answer puts the count
    // at index 1, which is where the tests read it.
    auto const call = [](Any const& self, I_Sequence<Any> const& args) {
        return List<Any>{self, args.length().unwrap()};
    };
    return class_builder(name)
        .extends<I_Callable_Generic>()
        .instantiates<I_Callable_Generic>()
        .override_methods<I_Callable_Generic>(method("call", +call, "self, args"))
        .override_properties<I_Callable_Generic>(
            property("hasVariadicParameters").value(true), property("parameterCount").value(-1),
            property("requiredParameterCount").value(0), property("resultType").value(List_Generic::getType()),
            property("signature").value(Signature::fromString("(args...)").unwrap()))
        .define()
        .unwrap();
}

} // namespace

TEST(CallableClasses, AreDescribed)
{
    struct Case {
        char const* name;
        // A getter is stored instead of the class, so that getClass runs inside EXPECT_NO_THROW
        // below and a failure is reported under the name of its row.
        Class_Generic const& (*get)();
        bool abstract;
    };
    for (auto [name, get, abstract] : {
             Case{"I_Callable", []() -> Class_Generic const& { return I_Callable_Generic::getClass(); }, true},
             {"CppCallable", []() -> Class_Generic const& { return CppCallable_Generic::getClass(); }, true},
             {"Multimethod", []() -> Class_Generic const& { return Multimethod_Generic::getClass(); }, false},
             {"Generic", []() -> Class_Generic const& { return Generic_Generic::getClass(); }, true},
             {"Class", []() -> Class_Generic const& { return Class_Generic::getClass(); }, true},
             {"ConstantCallable", []() -> Class_Generic const& { return ConstantCallable_Generic::getClass(); }, false},
             {"Signature", []() -> Class_Generic const& { return Signature::getClass(); }, false},
             {"Parameter", []() -> Class_Generic const& { return Parameter::getClass(); }, false},
             {"Ellipsis", []() -> Class_Generic const& { return Ellipsis_Generic::getClass(); }, false},
         }) {
        // Stays null when the getter throws, and the checks that would read through it are then
        // skipped while the loop goes on to the next class.
        Class_Generic const* described = nullptr;
        EXPECT_NO_THROW(described = &get()) << name;
        if (described) {
            EXPECT_EQ(described->name(), name);
            EXPECT_EQ(described->isAbstract(), abstract) << name;
        }
    }
}

TEST(CallableClasses, MakeAnInstanceOfAClassThatImplementsICallableCallable)
{
    Class_Generic const counter = callable_class("Counter");
    // Calling the class constructs the instance. It takes no arguments here, and the call two
    // steps below goes to the instance and so reaches the overridden "call".
    Any const instance = I_Callable_Generic(counter)();
    ASSERT_TRUE(is<I_Callable_Generic>(instance)) << instance;
    I_Callable_Generic const callable = I_Callable_Generic::cast(instance).unwrap();
    Any const result = callable(1, 2);
    ASSERT_TRUE(is<List_Generic>(result)) << result;
    EXPECT_EQ(List<Any>::cast(result).unwrap().at(1).unwrap(), 2);
    EXPECT_EQ(callable.parameterCount(), -1);
    EXPECT_TRUE(callable.hasVariadicParameters());
    // The class gave its signature as "(args...)"; a parameter without a type is shown as Any.
    EXPECT_EQ(callable.signature().toString(), "( args...: Any )");

    // Its attributes live in its fields.
    EXPECT_TRUE(callable.isIndependent());
    callable.setIndependent(false);
    EXPECT_FALSE(callable.isIndependent());
    // The static type is checked as well, since an answer that merely converts to Importance would
    // pass the comparisons that follow.
    EXPECT_TRUE((std::same_as<decltype(callable.importance()), Importance>));
    EXPECT_EQ(callable.importance(), Importance::DEFAULT);
    callable.setImportance(Importance::PRIMARY);
    EXPECT_EQ(callable.importance(), Importance::PRIMARY);
    // Reads the field directly, so the setter above must have written this field and not some
    // other store.
    EXPECT_EQ(instance.fieldValue(I_Callable_Generic::$_importance).unwrap(), Importance(Importance::PRIMARY));
    I_HasAnnotations const annotated = I_HasAnnotations::cast(instance).unwrap();
    EXPECT_FALSE(annotated.hasAnnotation("unit"));
    annotated.setAnnotation("unit", "m");
    annotated.setAnnotation("", "ignored");
    EXPECT_TRUE(annotated.hasAnnotation("unit"));
    EXPECT_EQ(annotated.annotationValue("unit").unwrap(), "m");

    // Its declaring context is a class, a module or none: the field takes nothing else.
    EXPECT_TRUE(is_none(callable.declaringContext()));
    callable.setDeclaringContext(Integer::getClass());
    EXPECT_TRUE(same_object(callable.declaringContext(), Integer::getClass()));
    // A refused write answers a failure and leaves the field as it was, so Integer's class is
    // still the context afterwards.
    EXPECT_FALSE(callable.setFieldValue(I_Callable_Generic::$_declaring_context, Any(Integer(5))).has_value());
    EXPECT_TRUE(same_object(callable.declaringContext(), Integer::getClass()));
    Module const core = find_module("zelk").unwrap();
    callable.setDeclaringContext(core);
    EXPECT_TRUE(same_object(callable.declaringContext(), core));
}

TEST(CallableClasses, AnInstanceHoldsItsAnnotationsWhileAnotherThreadReplacesThem)
{
    // Each reading keeps the map that it found, though a write of the field drops the last other reference to it.
    I_HasAnnotations const annotated =
        I_HasAnnotations::cast(I_Callable_Generic(callable_class("AnnotatedCallable"))()).unwrap();
    // Builds a new map for each write, so no two writes store the same object. "unit" is in each
    // of them, which is why a reader may rely on it whichever map it finds.
    auto const fresh_annotations = [] {
        HashMap<String, Any> const made;
        made.set("unit", String("m")).unwrap();
        made.set("gone", true).unwrap();
        return made;
    };
    // The field is filled before the thread starts; otherwise the first round could look for
    // "unit" before any map was stored.
    ASSERT_TRUE(annotated.setFieldValue(I_Callable_Generic::$_annotations, fresh_annotations()).has_value());
    std::atomic<bool> done = false;
    // The thread borrows done, annotated and the map maker by reference, so it has to be joined
    // before they go out of scope.
    std::thread replacer([&] {
        while (!done.load())
            (void)annotated.setFieldValue(I_Callable_Generic::$_annotations, fresh_annotations());
    });
    // The two reads of a round may see different maps, which is fine as both hold "unit" with "m".
    // The checks are EXPECTs because an ASSERT would return past the join, and destroying a
    // joinable std::thread ends the program.
    for (int round = 0; round != 3'000; ++round) {
        EXPECT_TRUE(annotated.hasAnnotation("unit"));
        EXPECT_EQ(annotated.annotationValue("unit").unwrap(), "m");
        annotated.removeAnnotation("gone");
    }
    done = true;
    replacer.join();
}

TEST(CallableClasses, AClassKeepsTheImportanceItIsGivenAndElseTakesThatOfItsGenericClass)
{
    Class_Generic const plain = class_builder("Ranked").define().unwrap();
    Class_Generic const described = class_builder("RankedLow").importance(Importance::SECONDARY).define().unwrap();
    Class_Generic const generic = class_builder("RankedBox<T>").define().unwrap();
    // Calling the generic class with Integer gives the instantiation as a plain value, which is
    // cast back to a class before its importance can be asked.
    Class_Generic const boxed = Class_Generic::cast(generic(Integer::getClass())).unwrap();
    EXPECT_EQ(I_Callable_Generic(plain).importance(), Importance::DEFAULT);
    EXPECT_EQ(I_Callable_Generic(described).importance(), Importance::SECONDARY);

    // An importance given to the builder is a starting value and not fixed: a later write replaces
    // SECONDARY.
    I_Callable_Generic(described).setImportance(Importance::PRIMARY);
    EXPECT_EQ(I_Callable_Generic(described).importance(), Importance::PRIMARY);
    // Scripts write it as an Importance, and a write that answers none is kept.
    ASSERT_TRUE(plain.setPropertyValue("importance", "ESSENTIAL").has_value());
    EXPECT_EQ(plain.propertyValue("importance").unwrap(), Importance(Importance::ESSENTIAL));

    // An instantiation has the importance of its generic class until it is given one of its own.
    I_Callable_Generic(generic).setImportance(Importance::INTERNAL);
    EXPECT_EQ(I_Callable_Generic(boxed).importance(), Importance::INTERNAL);
    I_Callable_Generic(boxed).setImportance(Importance::DEPRECATED);
    EXPECT_EQ(I_Callable_Generic(boxed).importance(), Importance::DEPRECATED);
    EXPECT_EQ(I_Callable_Generic(generic).importance(), Importance::INTERNAL);
    // A negative importance is none of its own.
    I_Callable_Generic(boxed).setImportance(Importance::fromValue(-1));
    EXPECT_EQ(I_Callable_Generic(boxed).importance(), Importance::INTERNAL);
}

TEST(CallableClasses, GiveTheAttributesOfANativeFunction)
{
    CppCallable_Generic const function =
        CppCallable_Generic::cast(
            method(
                "add", [](Integer const& a, Integer const& b) { return a.value() + b.value(); }, "a, b")
                .to_method())
            .unwrap();
    // The setters can be chained and change the callable itself, which is why the handle can be
    // const.
    function.setDoc("Adds.").setCode("a + b");
    EXPECT_EQ(function.doc(), "Adds.");
    EXPECT_EQ(function.code(), "a + b");
    EXPECT_EQ(function.name(), "add");
    // The code of a native function is in the language of native code.
    auto const language = I_HasCode::cast(function).unwrap().language();
    ASSERT_TRUE(language.has_value());
    EXPECT_EQ(language.unwrap().name(), "C++");
    EXPECT_EQ(I_HasCode::cast(function).unwrap().languageName(), "C++");
    function.rename("");
    EXPECT_EQ(function.name(), "");
    function.setAnnotation("pure", true);
    EXPECT_TRUE(function.hasAnnotation("pure"));
    EXPECT_EQ(function.annotations().length(), 1);
    function.removeAnnotation("pure");
    EXPECT_FALSE(function.hasAnnotation("pure"));

    // Scripts read and write the importance as an Importance.
    EXPECT_EQ(function.propertyValue("importance").unwrap(), Importance(Importance::DEFAULT));
    // An equal value could still be of another type, such as a number, so the type of the
    // property's value is checked separately.
    EXPECT_TRUE(is<Importance>(function.propertyValue("importance").unwrap()));
    EXPECT_TRUE(function.setPropertyValue("importance", "PRIMARY").has_value());
    EXPECT_EQ(I_Callable_Generic(function).importance(), Importance::PRIMARY);

    // The one default belongs to b, the last parameter. Calling with 5 thus gives 5 + 2 = 7, and
    // the required count drops from 2 to 1.
    function.setParameterDefaults({2});
    EXPECT_EQ(function.parameterDefaults().length(), 1);
    EXPECT_EQ(function(5), 7);
    EXPECT_EQ(function.requiredParameterCount(), 1);
    // Changing the copy changes nothing.
    ASSERT_TRUE(function.parameterDefaults().append(3).has_value());
    EXPECT_EQ(function.parameterDefaults().length(), 1);

    // Every callable object is one, a multimethod too; a class is none, and the class CppCallable makes no instance.
    I_Callable_Generic const other = [](String const& text) { return text; };
    EXPECT_TRUE(is<CppCallable_Generic>(internal::merge_overloads("pick", function, other)));
    EXPECT_FALSE(CppCallable_Generic::cast(Integer::getClass()).has_value());
    // The call on the abstract generic class succeeds, as it yields an instantiation and not an
    // instance. The refusal comes one step later, when that instantiation is called to construct
    // something.
    Any const instantiation = I_Callable_Generic(CppCallable_Generic::getClass())(Integer::getClass());
    ASSERT_TRUE(is<Class_Generic>(instantiation)) << instantiation;
    EXPECT_THAT(error_message(I_Callable_Generic(Class_Generic::cast(instantiation).unwrap())()),
                testing::HasSubstr("Unable to create instance of the abstract class"));
}

TEST(CallableClasses, MakeConstantsThatAnswerTheirValue)
{
    ConstantCallable_Generic const constant = ConstantCallable_Generic::make(42);
    EXPECT_EQ(constant(), 42);
    // A constant accepts and ignores up to eleven arguments; with twelve it answers an error. That
    // is why it reports a parameter count of 0 and is variadic at the same time.
    EXPECT_EQ(constant(1), 42);
    EXPECT_EQ(constant(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), 42);
    EXPECT_THAT(error_message(constant(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12)), testing::EndsWith("with 12 arguments"));
    EXPECT_EQ(constant.resultType(), Integer::getType());
    EXPECT_EQ(constant.parameterCount(), 0);
    EXPECT_TRUE(constant.hasVariadicParameters());
    EXPECT_EQ(constant.value(), 42);
    // It takes no self, and is the same as another constant over the same value, and as nothing else.
    EXPECT_TRUE(constant.isIndependent());
    EXPECT_TRUE(is_same(constant, ConstantCallable_Generic::make(42)));
    EXPECT_FALSE(is_same(constant, ConstantCallable_Generic::make(43)));
    // The function answers 42 too, but being the same depends on being a constant over the same
    // value, not on what a call would give.
    EXPECT_FALSE(is_same(constant, I_Callable_Generic([] { return 42; })));
    Any const copy = constant.clone();
    EXPECT_TRUE(is_same(copy, constant) && I_Callable_Generic::cast(copy).unwrap().isIndependent());

    // A stored text with two parameters gives the count, with no check against the native types; one without
    // parentheses does not say.
    ConstantCallable_Generic const declared = ConstantCallable_Generic::make(42);
    // The text is set through a cast to the native callable, and the constant sees it because both
    // handles refer to one object.
    CppCallable_Generic::cast(declared).unwrap().setSignature(String("(a, b)"));
    EXPECT_EQ(declared.parameterCount(), 2);
    EXPECT_NO_THROW(declared.signature());
    // The count is asked again after signature(), which must not change it. The calls below show
    // that the stored text describes the constant but doesn't limit it: none and eleven arguments
    // both still answer 42.
    EXPECT_EQ(declared.parameterCount(), 2);
    EXPECT_EQ(declared(), 42);
    EXPECT_EQ(declared(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), 42);
    ConstantCallable_Generic const listed = ConstantCallable_Generic::make(42);
    CppCallable_Generic::cast(listed).unwrap().setSignature(String("a, b"));
    EXPECT_EQ(listed.parameterCount(), -1);

    // An instantiation constructs a constant of whatever it is given.
    Any const instantiation = I_Callable_Generic(ConstantCallable_Generic::getClass())(Integer::getClass());
    ASSERT_TRUE(is<Class_Generic>(instantiation)) << instantiation;
    // The instantiation was made for Integer, yet it accepts a text, and the result type follows
    // the value that was given: String.
    Any const made = I_Callable_Generic(Class_Generic::cast(instantiation).unwrap())("text");
    ASSERT_TRUE(is<ConstantCallable_Generic>(made)) << made;
    EXPECT_EQ(I_Callable_Generic::cast(made).unwrap()(), "text");
    EXPECT_EQ(I_Callable_Generic::cast(made).unwrap().resultType(), String::getType());
}

TEST(CallableClasses, TypeCallablesByTheirClassAlone)
{
    // Whatever its class says of results, each Type takes every callable, a class included.
    I_Callable_Generic const counting = [](int64_t n) { return n; };
    struct Case {
        char const* name;
        Type const& type;
        Class_Generic const& type_class;
        Type const& result;
    };
    for (auto const& [name, type, type_class, result] :
         {Case{"Any", I_Callable_Generic::getTypeAny(), I_Callable_Generic::classAny(), Any::getType()},
          {"None", I_Callable_Generic::getTypeNone(), I_Callable<None>::getClass(), None::getType()},
          {"Untyped", I_Callable_Generic::getTypeUntyped(), I_Callable<Untyped>::getClass(), Untyped::getType()}}) {
        EXPECT_TRUE(type.matches(counting)) << name;
        EXPECT_TRUE(type.matches(Integer::getClass())) << name;
        EXPECT_FALSE(type.matches(Integer(5))) << name;
        EXPECT_FALSE(type.matches(None())) << name;
        // An empty value is no callable either, and is tested apart from None, which is a value of
        // its own.
        EXPECT_FALSE(type.matches(Any())) << name;
        ASSERT_TRUE(type.toClass().has_value()) << name;
        // Compares the objects behind the handles, so a second class that is merely equal would
        // not do. The type must lead to the one class that I_Callable<...> gives.
        EXPECT_EQ(internal::object_of(type.toClass().unwrap()), internal::object_of(type_class)) << name;
        EXPECT_EQ(internal::object_of(type_class.genericDefinition().unwrap()),
                  internal::object_of(I_Callable_Generic::getClass()))
            << name;
        EXPECT_EQ(I_Callable_Generic(type_class).resultType(), result) << name;
    }
    EXPECT_EQ(internal::object_of(I_Callable_Generic::classAny()), internal::object_of(I_Callable<Any>::getClass()));
}

TEST(CallableClasses, TheTypesOfCallablesHoldWhatTheCastGivesAlsoThroughAPrototype)
{
    I_Callable_Generic const counting = [](Integer const& n) { return n; };
    // The list is no callable itself; the prototype set on its object is the sole reason for the
    // cast to succeed. The plain list checked at the end of the loop has no such prototype and
    // must not match.
    List<Any> const heir{1};
    internal::object_of(heir)->set_prototype(counting);
    ASSERT_TRUE(I_Callable_Generic::cast(heir).has_value());
    struct Case {
        char const* name;
        Type type;
        bool holds;
    };
    for (auto const& [name, type, holds] : {
             Case{"I_Callable", I_Callable_Generic::getType(), true},
             {"I_Callable<Any>", I_Callable_Generic::getTypeAny(), true},
             {"I_Callable<Integer>", I_Callable<Integer>::getType(), true},
             {"I_Callable<String>", I_Callable<String>::getType(), false},
         }) {
        EXPECT_EQ(type.matches(heir), holds) << name;
        EXPECT_EQ(type.matches(counting), holds) << name;
        EXPECT_FALSE(type.matches(List<Any>{1})) << name;
    }
}

TEST(CallableClasses, ThePredicatesOfTheTypesOfCallablesTakeWhatTheCastFinds)
{
    // The predicate alone decides in a union of classes, so it goes on to the prototype as the cast does.
    I_Callable_Generic const counting = [](Integer const& n) { return n; };
    // Each row gives a type, a value and the expected answer. The list over another list shows
    // that having a prototype is not enough: a callable must be found there.
    expect_predicates({
        {I_Callable_Generic::getType(), counting, true},
        {I_Callable_Generic::getType(), instance_over(counting), true},
        {I_Callable_Generic::getType(), list_over(counting), true},
        {I_Callable_Generic::getType(), list_over(List<Any>{1}), false},
        {I_Callable_Generic::getTypeAny(), list_over(counting), true},
        {I_Callable<Integer>::getType(), instance_over(counting), true},
        {I_Callable<String>::getType(), instance_over(counting), false},
    });
}

TEST(CallableClasses, NativeCallablesAreFinalOnceTheLibraryIsStarted)
{
    // The library's own kinds of native callable extend the class; after start-up no other class may.
    EXPECT_TRUE(CppCallable_Generic::getClass().isFinalized());
    // define() answers the refusal as an Error that names the new class first, so its text can be
    // read without unwrapping.
    EXPECT_EQ(error_message(class_builder("OwnCallable").abstract().extends(CppCallable_Generic::getClass()).define()),
              "[OwnCallable] Unable to use finalized class 'CppCallable' as parent.");
}

TEST(CallableClassDocs, GiveNoDocToTheirConstructorsAndTheInterfaceNoExamples)
{
    zelk::test::expect_undocumented(ConstantCallable_Generic::getClass(), {"__init__"});
    zelk::test::expect_undocumented(Multimethod_Generic::getClass(), {"__init__"});
    EXPECT_FALSE(I_Callable_Generic::getClass().hasAnnotation(internal::EXAMPLES_ANNOTATION));
}

namespace {

TEST(CallableIdentity, WhatHoldsOrIsAlreadyAValueAnswersThatVeryObject)
{
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    // The constant is made over this one String, and the rows below demand the same object back,
    // so an equal copy of the text would fail.
    String const text = String::fromUtf16(u"kept");
    ConstantCallable_Generic const constant = ConstantCallable_Generic::make(text);
    Multimethod_Generic const overloads = Multimethod_Generic::make(List<Any>{I_Callable_Generic([] { return 1; })});
    I_Callable_Generic const gather = [](Ellipsis<Any> const& rest) { return rest; };
    // gather answers its own parameter, which brings the argument pack out of the call as a value
    // that can be cloned and cast.
    Any const pack = gather(1, 2);
    I_Callable_Generic const first = [](Any const& value) { return value; };
    List<Integer> const numbers{1};
    // Takes a clone as Any and digs out its first overload, so that the clone and the original can
    // be compared by what they hold.
    auto const firstOverload = [](Any const& copy) {
        return Multimethod_Generic::cast(copy).unwrap().overloads().at(0).unwrap();
    };
    Any const overload = overloads.overloads().at(0).unwrap();
    // The pack class's own members copy nothing; a pack that is asked as a tuple is copied as tuples are.
    Class_Generic const& packs = Ellipsis_Generic::getClass();
    // Each row pairs an answer with the object it must be. The clones of the constant and the
    // multimethod are new holders around the old content, and even a deep clone keeps the value or
    // the overload it was given.
    for (auto const& [what, answer, given] : {
             Case{"a constant called with nothing", constant(), text},
             {"a constant called with one argument", constant(1), text},
             {"a constant called with eleven arguments", constant(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11), text},
             {"the value of a constant's clone", ConstantCallable_Generic::cast(constant.clone()).unwrap().value(),
              text},
             {"the value of a constant's deep clone",
              ConstantCallable_Generic::cast(constant.deepClone()).unwrap().value(), text},
             {"the cast of a multimethod", Multimethod_Generic::cast(overloads).unwrap(), overloads},
             {"the pack class's clone of a pack", packs.definedMethod(I_Cloneable::$clone).unwrap()(pack), pack},
             {"the pack class's deep clone of a pack", packs.definedMethod(I_Cloneable::$deepClone).unwrap()(pack),
              pack},
             {"a list bound to a callable", first.bindInstance(numbers)(), numbers},
             {"an overload of a multimethod's clone", firstOverload(overloads.clone()), overload},
             {"an overload of a multimethod's deep clone", firstOverload(overloads.deepClone()), overload},
             {"the tuple cast of a pack", Tuple_Generic::cast(pack).unwrap(), pack},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}

} // namespace
