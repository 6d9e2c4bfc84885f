/*
 * Tests the callables behind properties: those that read a field, write a field, call a method or
 * only notify watchers. The Counter fixture declares one field and four properties that reach it,
 * or its methods, by different routes; the tests go through those properties or build accessors
 * directly. Recorder logs what watchers of an instance are told, so a test can check the order of
 * notifications as well as the values. Several expectations turn on the declaring class, which an
 * accessor consults for its signature or result type, and one test drops that class while other
 * threads still use the getter.
 */
#include "platform/Sanitizers.h"
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/List.h"
#include "zelk/definitions/define_class.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/member_accessors.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/types/None.h"
#include "zelk/values/Integer.h"

#include <atomic>
#include <optional>
#include <tuple>

using namespace zelk;
using namespace zelk::internal;
using namespace zelk::test;
using testing::ElementsAre;

namespace {

struct Counter {
    // Constant initialization makes the field ready before a Counter builds its class from it, and
    // tests can pass the same object to the accessor makers.
    static inline constinit meta_field<Integer> const $_count{"_count", 0};

    // A non-static member, so each test that creates a Counter defines its own class. The method
    // "twice" returns the field unchanged: a count of 3 reads as 3.
    Class_Generic type =
        class_builder("Counter")
            .fields($_count)
            .methods(zelk::method("twice", [](Any const& self) { return self.fieldValue("_count"); }),
                     zelk::method("seven", [] { return 7; }).independent(), abstract_method("touched").notifies())
            .properties(property("count").field($_count, "counting"), property("byName").reads("_count"),
                        property("twice").calls("twice"), property("seven").calls("seven"))
            .define()
            .unwrap();
};

} // namespace

TEST(MemberAccessors, FieldAccessorsReadAndWriteAndBracketATransaction)
{
    Counter const counter;
    Any const instance = counter.type();
    Any const getter = make_field_getter(Counter::$_count);
    // The getter ignores the extra arguments 1 and 2, which fits the variadic count of -1 expected
    // in the last test.
    EXPECT_TRUE(same_object(call_with(getter, instance, 1, 2), instance.fieldValue("_count").unwrap()));
    EXPECT_TRUE(borrow<I_Callable_Generic>(getter)->isIndependent() == false);
    EXPECT_TRUE(object_as<object_value_callable>(getter).is_same(
        object_as<object_value_callable>(make_field_getter("_count"))));

    Recorder recorder(instance);
    EXPECT_TRUE(instance.setPropertyValue("count", 5).has_value());
    // One write of 5 reports the field first, then both properties that read it, between the
    // opening and closing entries of "counting". take() also empties the log, so the next check
    // sees only the second write.
    EXPECT_THAT(recorder.take(), ElementsAre("24 counting", "2 _count", "5 count", "5 byName", "25 counting"));
    // A failed write is bracketed too.
    EXPECT_TRUE(is<Error>(instance.setPropertyValue("count", "five")));
    EXPECT_THAT(recorder.take(), ElementsAre("24 counting", "25 counting"));

    object_of(instance)->freeze();
    // This setter is made without a transaction name and called directly, so the refusal comes
    // from the accessor rather than from the property.
    EXPECT_EQ(error_message(call_with(make_field_setter(Counter::$_count), instance, 6)), "Cannot modify frozen value");
    // Still 5: neither the wrongly typed write nor the one to the frozen object changed the field.
    EXPECT_EQ(instance.propertyValue("byName"), 5);
}

TEST(MemberAccessors, AMethodGetterCallsTheMethodOrSaysThatItIsMissing)
{
    Counter const counter;
    Any const instance = counter.type();
    instance.setFieldValue("_count", 3);
    EXPECT_EQ(instance.propertyValue("twice"), 3);
    EXPECT_EQ(instance.propertyValue("seven"), 7);

    // Its signature takes the declaring class and answers what the method answers, declared or still abstract.
    class_builder declared("Declared");
    declared.methods(abstract_method<Integer>("measure"))
        .properties(property("measure").calls("measure"), property("seven").calls("seven"));
    // The unchecked route is needed because "seven" names a method that Declared lacks. Its getter
    // then answers Any, while the abstract "measure" still supplies Integer.
    auto const declaredType = defclass_unchecked_impl(declared.definition()).unwrap();
    // Only the first element names its type; the list takes its element type from it, and the
    // braced ones after it convert.
    for (auto const& [type, name, text] : {std::tuple{counter.type, "seven", "( self: Counter ) -> Int32"},
                                           {counter.type, "twice", "( self: Counter ) -> Any"},
                                           {declaredType, "measure", "( self: Declared ) -> Integer"},
                                           {declaredType, "seven", "( self: Declared ) -> Any"}}) {
        auto const getter = type.definedProperty(name).unwrap().getter();
        EXPECT_EQ(getter.signature().toString(), text) << name;
    }

    // A checked definition refuses a getter of a method that the class lacks; an unchecked one makes it.
    class_builder missing("Uncounted");
    missing.properties(property("missing").calls("missing"));
    EXPECT_EQ(error_message(missing.define()), "[Uncounted] The property has invalid getter: missing.");
    Any const unchecked = defclass_unchecked_impl(missing.definition()).unwrap()();
    EXPECT_EQ(error_message(unchecked.propertyValue("missing")), "Uncounted: Method not found: missing");
}

TEST(MemberAccessors, AMethodGetterHoldsItsClassWhileAnotherThreadDropsIt)
{
    // The getter outlives its class. Several threads ask for its result type while another drops the last handle of
    // the class; each keeps the class that it found until it has read the method.
    std::optional<Class_Generic> type;
    std::optional<I_Callable_Generic> getter;
    std::atomic<bool> started = false;
    auto const prepare = [&](int) {
        type.emplace(class_builder("Fleeting")
                         .methods(zelk::method("seven", [] { return 7; }).independent())
                         .properties(property("seven").calls("seven"))
                         .define()
                         .unwrap());
        getter.emplace(type->definedProperty("seven").unwrap().getter());
        // Reset for each preparation; left true, it would let the dropping thread go ahead before
        // any reader had asked.
        started = false;
    };
    // A sanitizer sees a race in far fewer meetings, each of which costs it many times as much, above all while other
    // tests load the machine.
    constexpr int ROUNDS = WSHARED_ADDRESS_SANITIZER || WSHARED_THREAD_SANITIZER ? 1000 : 3000;
    ::test::run_rounds(6, ROUNDS, prepare, [&](int index) {
        if (index == 0) {
            // Waits until a reader has finished one query, so that the drop falls among the
            // readers' loops and not before them.
            while (!started.load()) {
            }
            type.reset();
            return;
        }
        // The first pass runs even if the class is already gone, so a late thread still asks once.
        // After that the loop ends only when the declaring context is empty, so a getter that kept
        // its class alive would make it spin forever.
        for (bool first = true; first || object_of(getter->declaringContext()); first = false) {
            Type const result = getter->resultType();
            // Int32 comes from the method while the class can be found, Any once it cannot.
            EXPECT_TRUE(same_object(result, Int32::getType()) || same_object(result, Any::getType()));
            started = true;
        }
    });
}

TEST(MemberAccessors, ANotifyCallFunctionOnlyTellsWatchersAndClonesWithItsName)
{
    Counter const counter;
    Any const instance = counter.type();
    Recorder recorder(instance);
    // The method has no body, so the call succeeds with an empty object; watchers get its name and
    // arguments without the instance.
    EXPECT_FALSE(object_of(call_method(instance, "touched", 1, 2).unwrap()));
    EXPECT_THAT(recorder.take(), ElementsAre("3 [touched,1,2]"));

    auto const function = counter.type.definedMethod("touched").unwrap();
    auto const copy = object_as<object_value_callable>(function).clone();
    // Asserted, not merely expected, because the lines below use the copy as an object.
    ASSERT_TRUE(object_of(copy));
    EXPECT_EQ(object_as<object_value_callable>(copy).name(), "touched");
    EXPECT_TRUE(object_as<object_value_callable>(copy).is_same(object_as<object_value_callable>(function)));
}

TEST(MemberAccessors, AFieldSetterTakesTheValueTypeFromItsClassFirst)
{
    // Its own type, String, disagrees with the Integer that Person declares for "age", so the
    // signature shows which one the setter used: Integer with the class, String without it.
    // "height" has neither and falls back to Any.
    static constinit meta_field<String> const $age{"age"};
    Class_Generic const person = class_builder("Person").fields(field("age", Integer::getType)).define().unwrap();
    struct Case {
        char const* name;
        Any setter;
        Any context;
        char const* signature;
    };
    for (auto const& [name, setter, context, signature] : {
             Case{"typed by its class", make_field_setter("age"), person, "( self: Person, value: Integer )"},
             {"its class over its own type", make_field_setter($age), person, "( self: Person, value: Integer )"},
             {"a field its class lacks", make_field_setter("height"), person, "( self: Person, value: Any )"},
             {"without a class", make_field_setter($age), Any(), "( self: Any, value: String )"},
         }) {
        // The case with an empty context skips this step, and its setter keeps "self: Any".
        if (object_of(context))
            object_as<object_value_callable>(setter).set_declaring_context(context);
        Signature const read = borrow<I_Callable_Generic>(setter)->signature();
        EXPECT_EQ(read.toString(), String(signature)) << name;
        // Checked separately because the expected text shows no result for a setter.
        EXPECT_EQ(read.resultType(), None::getType()) << name;
    }
}

TEST(MemberAccessors, TellTheirCountsFromTheirKindOrTheirSignature)
{
    struct Case {
        char const* what;
        Any accessor;
        bool variadic;
        int64_t count;
    };
    // Setters count the instance and the value, and a transaction name adds no parameter; a method
    // getter counts the instance alone. The variadic ones give -1.
    Case const cases[] = {
        {"field getter", make_field_getter(field_reference("_count")), true, -1},
        {"fixed getter", make_field_getter(field_reference(Counter::$_count)), true, -1},
        {"field setter", make_field_setter(field_reference("_count")), false, 2},
        {"transaction setter", make_field_setter(field_reference("_count"), String("t")), false, 2},
        {"method getter", make_method_getter(meta_method_untyped("twice")), false, 1},
        {"notify function", create_notify_call_function("touched"), true, -1},
    };
    for (auto const& [what, accessor, variadic, count] : cases) {
        I_Callable_Generic const callable = unchecked_cast<I_Callable_Generic>(accessor);
        EXPECT_EQ(callable.hasVariadicParameters(), variadic) << what;
        EXPECT_EQ(callable.parameterCount(), count) << what;
    }
    // A stored signature gives the count of those that count from it.
    Any const getter = make_field_getter(field_reference("_count"));
    // With this signature stored, the same kind of getter answers 1, for "self", instead of -1.
    object_as<object_value_callable>(getter).set_attribute(object_value_callable::Attribute::SIGNATURE,
                                                           String("( self )"));
    EXPECT_EQ(borrow<I_Callable_Generic>(getter)->parameterCount(), 1);
}
