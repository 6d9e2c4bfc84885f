/*
 * Follows computed values from creation to outcome, and checks the types that describe them by
 * policy and result type. Script members are looked up on the class object and called with the
 * value as an argument. Functions that count their calls show when a source function runs, and
 * isRequested() shows that looking at a value or testing its type did not start it. The later
 * tests turn to conformance between types, callbacks that may run on another thread, and how each
 * member treats wrong arguments and Errors.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Signature.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_weak_ref.h"

#include <atomic>
#include <chrono>
#include <thread>

using namespace zelk;
using namespace zelk::test;
using Policy = Computed_Generic::Policy;

namespace {

// Gives the object behind the class handle, because find_method and find_property are asked of
// that object.
internal::object_value_class const& computed_class()
{
    return internal::object_as<internal::object_value_class>(Computed_Generic::getClass());
}

/// Calls a member of the class itself: a lookup on a computed value would reach its outcome.
Any class_method(char const* name, auto const&... arguments)
{
    // The arguments are passed as they stand, so for an instance member the first one is the value
    // it works on. The lookup's result is used without a test, so the name must exist in the
    // class.
    return internal::call_with(computed_class().find_method(meta_method_untyped(name))->value, arguments...);
}

// Calls the getter with the value as its only argument. This also allows passing something that is
// not a computed value, to see how the getter refuses it.
Any property_of(Any const& value, char const* name)
{
    return internal::call_with(computed_class().find_property(meta_property_untyped(name))->getter, value);
}

/// A function that counts its calls and answers their number.
struct Counted {
    // Held by a shared pointer, so the function keeps the counter alive even when it comes from a
    // temporary Counted().
    std::shared_ptr<int> calls = std::make_shared<int>(0);
    // The first call answers 1 and the second 2, so an outcome tells which run it came from. The
    // lambda returns int64_t, which gives the function the result type Integer that the typed
    // tests rely on.
    I_Callable_Generic function() const
    {
        return [calls = calls] { return int64_t{++*calls}; };
    }
};

/// Reaches the protected members that typed handles build on.
struct Mapping : Computed_Generic {
    using Computed_Generic::getCachedTypeInstance;
    using Computed_Generic::getLazyTypeInstance;
    using Computed_Generic::getTypeInstance;
    using Computed_Generic::multiMapImpl;
};

} // namespace

TEST(ComputedClass, MakeGivesALazyValueOverTheFunctionAndItsArguments)
{
    I_Callable_Generic const add = [](int64_t a, int64_t b) { return a + b; };
    // The function comes first, and the rest become its stored arguments.
    auto const made = Computed_Generic::cast(class_method("make", add, 1, 2));
    ASSERT_TRUE(made.has_value());
    Computed_Generic const value = made.unwrap();
    EXPECT_EQ(value.policy(), Policy::LAZY);
    EXPECT_EQ(property_of(value, "policy"), 3);
    EXPECT_EQ(display(value.sourceArguments()), "<List<Any> [1,2]>");
    // Reading the policy and the source arguments must not have asked for the outcome.
    EXPECT_FALSE(value.isRequested());
    EXPECT_EQ(value.evaluate(), 3);
    EXPECT_TRUE(value.isEvaluated() && value.isRequested());
    // Once evaluated, a lazy value no longer gives its function or arguments; it will not run
    // again.
    EXPECT_FALSE(value.sourceFunction().has_value());
    EXPECT_FALSE(value.sourceArguments().has_value());

    EXPECT_THAT(error_message(class_method("make")), testing::HasSubstr("with 0 arguments"));
    Error const failure("given");
    // An Error in place of the function is handed back as the same object, while a 5 is turned
    // into a new BadArgument.
    EXPECT_TRUE(same_object(class_method("make", failure), failure));
    EXPECT_TRUE(is<BadArgument>(class_method("make", 5)));
    // `__init__` takes the same arguments as `make` but answers an empty value, not a computed
    // one.
    EXPECT_EQ(class_method("__init__", add, 1, 2), Any());
}

TEST(ComputedClass, AnInstantiationMakesValuesOfItsResultTypeOnly)
{
    // Calling the generic class with a type gives a class of its own, and calling that class makes
    // the values.
    auto const integers = Class_Generic::cast(Computed_Generic::getClass()(Integer::getType())).unwrap();
    bool called = false;
    // The lambda's declared result is text, so the class for Integers can refuse it without
    // running it, as `called` shows.
    Any const refused = integers(I_Callable_Generic([&] {
        called = true;
        return String("text");
    }));
    EXPECT_EQ(error_message(refused), "Type mismatch!");
    EXPECT_FALSE(called);
    // Like `make`, the factory takes the function `func` before the arguments.
    EXPECT_EQ(error_message(integers()),
              "Unable to call function '( func: I_Callable, args...: Any ) -> Any' with 0 arguments");

    Counted counted;
    auto const made = Computed_Generic::cast(integers(counted.function()));
    ASSERT_TRUE(made.has_value());
    EXPECT_EQ(made.unwrap().policy(), Policy::LAZY);
    EXPECT_EQ(*counted.calls, 0);

    Type const ofIntegers = Type(integers);
    EXPECT_TRUE(ofIntegers.matches(made.unwrap()));
    // The result type alone decides here: this value has the same policy as the one accepted
    // above, but its function returns a String.
    EXPECT_FALSE(ofIntegers.matches(Computed_Generic::createInstance(Policy::LAZY, [] { return String(); })));
    EXPECT_TRUE(Computed_Generic::getType().matches(made.unwrap()));
}

TEST(ComputedClass, ScriptMembersAskInvalidateAndMap)
{
    Counted counted;
    auto const cached = Computed_Generic::createInstance(Policy::CACHED, counted.function());
    EXPECT_EQ(property_of(cached, "policy"), 0);
    EXPECT_EQ(class_method("evaluate", cached), 1);
    // The second answer is still 1, so the outcome was kept and the function did not run again.
    EXPECT_EQ(class_method("evaluate", cached), 1);
    // Drops the kept outcome, so the next evaluation runs the function a second time and gives 2.
    class_method("invalidate", cached);
    EXPECT_EQ(property_of(cached, "evaluated"), false);
    EXPECT_EQ(class_method("evaluate", cached), 2);
    // Unlike an evaluated lazy value, a cached one still has its source arguments, because it may
    // have to run again. The list is empty, not missing.
    EXPECT_EQ(display(cached.sourceArguments()), "<List<Any> []>");

    I_Callable_Generic const negated = [](int64_t n) { return -n; };
    auto const unevaluated = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    // Mapping a value that is still pending gives another pending value and runs neither function.
    auto const mapped = Computed_Generic::cast(class_method("map", unevaluated, negated));
    ASSERT_TRUE(mapped.has_value());
    EXPECT_FALSE(mapped.unwrap().isEvaluated());
    // Its argument is the first value itself, which the map leaves unasked.
    EXPECT_EQ(mapped.unwrap().sourceArguments().unwrap().size(), 1u);
    EXPECT_FALSE(unevaluated.isRequested());
    // Asking the mapped value evaluates the first one too: its counter gives 1, which is then
    // negated.
    EXPECT_EQ(mapped.unwrap().evaluate(), -1);
    // `cached` holds the 2 of its second run by now, so the mapped result is -2.
    EXPECT_EQ(class_method("map", cached, negated), -2);

    // Waiting does not start the evaluation. Nobody has asked for this value, so the wait runs out
    // and answers false.
    EXPECT_EQ(class_method("waitFor", Computed_Generic::createInstance(Policy::LAZY, Counted().function()), 10), false);
    // An evaluated value needs no time at all, so even a wait of 0 answers true.
    EXPECT_EQ(class_method("waitFor", cached, 0), true);
}

TEST(ComputedClass, AValueMadeFromAValueIsEvaluatedAlready)
{
    // The argument is an Any and not a function, so there is nothing to run and the outcome is
    // there from the start.
    auto const five = Computed_Generic::createInstance(Any(5));
    EXPECT_TRUE(five.isEvaluated() && five.isRequested());
    EXPECT_EQ(five.policy(), Policy::LAZY);
    EXPECT_FALSE(five.sourceFunction().has_value());
    EXPECT_EQ(five.evaluate(), 5);
    // The typed cast goes by the held value, 5, since no function is there to declare a result
    // type.
    EXPECT_TRUE(Computed<Integer>::cast(five).has_value());
}

TEST(ComputedClass, IsComputedAnswersForValuesStillToBeEvaluated)
{
    auto const pending = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    auto const done = Computed_Generic::createInstance(Any(5));
    // Taken from the core module by name, the way a script finds it.
    auto const isComputed = get_module(internal::CORE_MODULE).unwrap().findCallable("is_computed").unwrap();
    EXPECT_EQ(isComputed(pending), true);
    // The reference is seen through to the pending value behind it.
    EXPECT_EQ(isComputed(internal::make_weak_ref(pending)), true);
    // Being made by Computed_Generic is not enough: with its outcome known, the value no longer
    // counts as computed.
    EXPECT_EQ(isComputed(done), false);
    EXPECT_EQ(isComputed(5), false);
    EXPECT_FALSE(is_computed(Any()));
}

TEST(ComputedClass, ThePolicyEnumListsTheFourPolicies)
{
    EXPECT_EQ(computed_class().name(), "Computed");
    Any const policy = Computed_Generic::getClass().propertyValue("Policy").unwrap();
    // These numbers are what the `policy` property gives to scripts, for example 3 for a lazy
    // value, so a change in the order of the enum would show here.
    for (auto const& [name, number] : {std::pair{"CACHED", 0}, {"DEFERRED", 1}, {"EAGER", 2}, {"LAZY", 3}})
        EXPECT_EQ(policy.propertyValue(meta_property_untyped(name)), number) << name;
}

TEST(ComputedClass, ThePolicyTypesTestValuesAndMakeThem)
{
    auto const lazy = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    auto const cached = Computed_Generic::createInstance(Policy::CACHED, Counted().function());
    EXPECT_TRUE(Computed_Generic::getLazyType().matches(lazy));
    EXPECT_FALSE(Computed_Generic::getLazyType().matches(cached));
    EXPECT_TRUE(Computed_Generic::getCachedType().matches(cached));
    // A plain value is not taken for one that was evaluated early.
    EXPECT_FALSE(Computed_Generic::getEagerType().matches(Any(5)));
    // The type tests above looked at the policy only and did not ask for the outcome.
    EXPECT_FALSE(lazy.isRequested());

    auto const core = get_module(internal::CORE_MODULE).unwrap();
    for (auto const& [name, policy] : {std::pair{"Cached", Policy::CACHED},
                                       {"Deferred", Policy::DEFERRED},
                                       {"Eager", Policy::EAGER},
                                       {"Lazy", Policy::LAZY}}) {
        Any const type = core.propertyValue(meta_property_untyped(name)).unwrap();
        Counted counted;
        // The Type makes its values through its prototype.
        Any const creator = internal::object_of(type)->prototype();
        // The creator is called directly here, without going through the Type; the next test calls
        // the Type itself.
        auto const made = Computed_Generic::cast(internal::call_with(creator, counted.function()));
        ASSERT_TRUE(made.has_value()) << name;
        EXPECT_EQ(made.unwrap().policy(), policy) << name;
        // Holds for all four policies, Eager included: making the value does not yet call the
        // function.
        EXPECT_EQ(*counted.calls, 0) << name;
    }
}

TEST(ComputedClass, CallingAPolicyTypeOfTheCoreModuleMakesAValueOfItsPolicy)
{
    // What a script does for zelk.Lazy(f): read the module's property, then call the Type as an object.
    auto const core = get_module(internal::CORE_MODULE).unwrap();
    for (auto const& [name, policy] : {std::pair{"Cached", Policy::CACHED},
                                       {"Deferred", Policy::DEFERRED},
                                       {"Eager", Policy::EAGER},
                                       {"Lazy", Policy::LAZY}}) {
        // The cast must succeed for a Type, since a script can write a call on it only if it
        // passes for a callable.
        auto const type = I_Callable_Generic::cast(core.propertyValue(meta_property_untyped(name)).unwrap());
        ASSERT_TRUE(type.has_value()) << name;
        Counted counted;
        auto const made = Computed_Generic::cast(type.unwrap()(counted.function()));
        ASSERT_TRUE(made.has_value()) << name;
        EXPECT_EQ(made.unwrap().policy(), policy) << name;
        EXPECT_EQ(display(made.unwrap().sourceArguments()), "<List<Any> []>") << name;
        EXPECT_EQ(*counted.calls, 0) << name;
        // Whatever the policy, the first outcome is 1, so the function has run exactly once by
        // then.
        EXPECT_EQ(made.unwrap().evaluate(), 1) << name;

        // The argument is checked against the creator's parameter, so a 5 is refused before any
        // value is made.
        EXPECT_EQ(error_message(type.unwrap()(5)), "Expected argument of type 'I_Callable' but got '5' instead.\n")
            << name;
        // The creator's one parameter is the callable `func`.
        EXPECT_EQ(error_message(type.unwrap()()),
                  "Unable to call function '( func: I_Callable ) -> Computed' with 0 arguments")
            << name;
    }
}

TEST(ComputedClass, MappingSeveralValuesWaitsOnlyForComputedOnes)
{
    int calls = 0;
    // Captures the counter by reference, which holds because every mapped value is evaluated
    // within this test.
    I_Callable<Any> const sum = [&](int64_t a, int64_t b) {
        ++calls;
        return a + b;
    };
    // With plain arguments only there is nothing to wait for, so the function runs at once and its
    // answer is 3.
    EXPECT_EQ(Mapping::multiMapImpl(sum, {1, 2}), 3);
    EXPECT_EQ(calls, 1);

    auto const pending = Computed_Generic::createInstance(Policy::LAZY, [] { return int64_t{40}; });
    Any const reference = internal::make_weak_ref(pending);
    // The pending value comes directly, behind a weak reference and behind a reference to that
    // reference. Each form must be recognised as computed, or `sum` would run too early.
    for (Any const& late : {Any(pending), reference, internal::make_weak_ref(reference)}) {
        auto const mapped = Computed_Generic::cast(Mapping::multiMapImpl(sum, {late, 2}));
        ASSERT_TRUE(mapped.has_value());
        EXPECT_EQ(mapped.unwrap().policy(), Policy::LAZY);
        // Its function takes no arguments and answers what the mapping function answers.
        auto const source = I_Callable_Generic::cast(property_of(mapped.unwrap(), "sourceFunction")).unwrap();
        // The arguments are bound into the new function, so it takes none, and it passes on the
        // result type of `sum` so that types can still test the mapped value.
        EXPECT_EQ(source.parameterCount(), 0);
        EXPECT_EQ(source.resultType(), sum.resultType());
        EXPECT_EQ(calls, 1);
        // Evaluating the mapped value first brings in the 40, then adds the 2.
        EXPECT_EQ(mapped.unwrap().evaluate(), 42);
        EXPECT_EQ(calls, 2);
        // Back to the count that each round expects at its start.
        calls = 1;
    }

    I_Callable<Any> const any = [](Ellipsis<Any> const&) { return true; };
    // The function itself would take any number of arguments, so it is the mapping that refuses
    // thirteen.
    EXPECT_THAT(error_message(Mapping::multiMapImpl(any, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13})),
                testing::HasSubstr("Too many arguments."));
}

TEST(ComputedClass, TheTypePredicateFindsAComputedValueBehindAReferenceOrAPrototype)
{
    auto const lazy = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    Any const holder = class_builder("Holder").define().unwrap()();
    // The holder's class is not a computed one, so the predicate can accept the holder only by
    // going on to its prototype.
    internal::object_of(holder)->set_prototype(lazy);
    Any const predicate = Computed_Generic::getLazyType().predicate();
    // The predicate is called as a plain function. Its answer for an empty value, a plain 5 or a
    // value of another policy must be false and not an Error.
    for (auto const& [value, accepted] :
         {std::pair{Any(lazy), true},
          {internal::make_weak_ref(lazy), true},
          {holder, true},
          {Any(), false},
          {Any(5), false},
          {Computed_Generic::createInstance(Policy::EAGER, Counted().function()), false}})
        EXPECT_EQ(internal::call_with(predicate, value), accepted) << display(value);
    EXPECT_FALSE(lazy.isRequested());

    // Predicates are the same when their policies and result types are.
    auto const same = [](Type const& a, Type const& b) { return is_same(a.predicate(), b.predicate()); };
    // The two types are asked for separately, so this compares what the predicates test for.
    EXPECT_TRUE(
        same(Mapping::getLazyTypeInstance(Integer::getType()), Mapping::getLazyTypeInstance(Integer::getType())));
    EXPECT_FALSE(
        same(Mapping::getLazyTypeInstance(Integer::getType()), Mapping::getLazyTypeInstance(String::getType())));
    // The same result type under another policy must give a different predicate.
    EXPECT_FALSE(
        same(Mapping::getLazyTypeInstance(Integer::getType()), Mapping::getCachedTypeInstance(Integer::getType())));
    // The type of all computed values names no policy, which sets its predicate apart from the
    // lazy one.
    EXPECT_FALSE(same(Computed_Generic::getType(), Computed_Generic::getLazyType()));
}

TEST(ComputedClass, ComputedTypesConformByPolicyAndResultType)
{
    Type const lazyIntegers = Mapping::getLazyTypeInstance(Integer::getType());
    Type const lazyTexts = Mapping::getLazyTypeInstance(String::getType());
    struct Case {
        Type source;
        Type target;
        bool conforms;
    };
    // Conformance goes from the narrower type to the wider. A lazy Integer type fits the lazy
    // type, the type of all computed values and the lazy type of Any, because Integer conforms to
    // Any. The reverse fails: a type that leaves the policy or the result type open does not
    // conform to one that fixes it. Two types that fix different policies never conform, even with
    // equal result types.
    for (auto const& [source, target, conforms] : {
             Case{lazyIntegers, Computed_Generic::getLazyType(), true},
             {lazyIntegers, Computed_Generic::getType(), true},
             {lazyIntegers, Mapping::getLazyTypeInstance(Any::getType()), true},
             {lazyTexts, lazyIntegers, false},
             {Computed_Generic::getLazyType(), lazyIntegers, false},
             {Integer::getType(), Computed_Generic::getLazyType(), false},
             {lazyIntegers, Computed_Generic::getCachedType(), false},
             {lazyIntegers, Mapping::getCachedTypeInstance(Integer::getType()), false},
             {Computed_Generic::getLazyType(), Computed_Generic::getCachedType(), false},
             {Computed_Generic::getType(), Computed_Generic::getLazyType(), false},
             {Mapping::getTypeInstance(Integer::getType(), Computed_Generic::getClass()), lazyIntegers, false},
             {Computed_Generic::getEagerType(), Computed_Generic::getType(), true},
             {Computed_Generic::getLazyType(), Computed_Generic::getLazyType(), true},
         })
        EXPECT_EQ(source.conformsTo(target), conforms) << display(source) << " to " << display(target);
    // Every value of a policy is a computed value; the class says nothing of the policy.
    EXPECT_TRUE(Computed_Generic::getLazyType().conformsTo(Computed_Generic::getClass()));
    EXPECT_FALSE(Type(Computed_Generic::getClass()).conformsTo(Computed_Generic::getDeferredType()));
}

TEST(ComputedClass, TheConformanceTestOfAComputedTypeTakesATypeAndHandsAnErrorBack)
{
    // The test is a function stored in a field of the Type. It belongs to the target and takes the
    // candidate type as its argument, so `conformedBy(x)` asks whether x conforms to the lazy
    // type.
    I_Callable_Generic const conformedBy = internal::unchecked_cast<I_Callable_Generic>(
        Computed_Generic::getLazyType().fieldValue(Type::$_conformed_by).unwrap());
    EXPECT_EQ(conformedBy(Mapping::getLazyTypeInstance(Integer::getType())), true);
    EXPECT_EQ(conformedBy(Computed_Generic::getCachedType()), false);
    // A class stands for its Type.
    EXPECT_EQ(conformedBy(Computed_Generic::getClass()), false);
    // Integer's class is a valid argument too, so the answer is a plain false and not an Error.
    EXPECT_EQ(conformedBy(Integer::getClass()), false);
    auto const anyComputed = internal::unchecked_cast<I_Callable_Generic>(
        Computed_Generic::getType().fieldValue(Type::$_conformed_by).unwrap());
    // A class instantiated for Integers fixes no policy, which is enough for the target that asks
    // for none.
    EXPECT_EQ(anyComputed(Computed_Generic::getClass()(Integer::getType())), true);

    Error const given("no type");
    // A given Error is not a candidate that fails the test: it comes back as it is, while a 5
    // gives a new Error about the argument.
    EXPECT_TRUE(is_same(conformedBy(given), given));
    EXPECT_EQ(error_message(conformedBy(5)), "Expected argument of type 'Type' but got '5' instead.\n");
}

TEST(ComputedClass, TypedTypesTestThePolicyAndTheResultTypeWithoutEvaluating)
{
    auto const lazyInteger = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    auto const cachedInteger = Computed_Generic::createInstance(Policy::CACHED, Counted().function());
    // Same policy as the first value but another result type, so that each refusal below has a
    // single cause.
    auto const lazyText = Computed_Generic::createInstance(Policy::LAZY, [] { return String(); });

    Type const lazyOfIntegers = Mapping::getLazyTypeInstance(Integer::getType());
    EXPECT_TRUE(lazyOfIntegers.matches(lazyInteger));
    EXPECT_FALSE(lazyOfIntegers.matches(cachedInteger));
    EXPECT_FALSE(lazyOfIntegers.matches(lazyText));

    // This type fixes the result type and leaves the policy open, so the lazy and the cached value
    // both match.
    Type const ofIntegers = Mapping::getTypeInstance(Integer::getType(), Computed_Generic::getClass());
    EXPECT_TRUE(ofIntegers.matches(lazyInteger) && ofIntegers.matches(cachedInteger));
    EXPECT_FALSE(ofIntegers.matches(lazyText));
    // The result types were read from the functions' declarations, so none of the three had to be
    // evaluated.
    EXPECT_FALSE(lazyInteger.isRequested() || cachedInteger.isRequested() || lazyText.isRequested());
}

TEST(ComputedClass, EvaluateAsyncHandsTheOutcomeToTheCallback)
{
    auto const value = Computed_Generic::createInstance(Policy::LAZY, [] { return int64_t{7}; });
    // Atomic because the callback may run on another thread, and shared so that it stays valid for
    // as long as the callback does.
    auto received = std::make_shared<std::atomic<int64_t>>(0);
    I_Callable<None> const callback = [received](int64_t outcome) { received->store(outcome); };
    // The call itself answers an empty value; the outcome reaches the caller only through the
    // callback.
    EXPECT_EQ(class_method("evaluateAsync", value, callback), Any());
    EXPECT_TRUE(value.waitFor(5000));
    // The value can be ready a moment before the callback has stored it, so this polls, sleeping a
    // millisecond between up to 5000 tries. It works because the expected 7 differs from the
    // initial 0.
    for (int tries = 0; tries < 5000 && received->load() == 0; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(received->load(), 7);

    // Without a callback, and once evaluated, on this thread at once.
    auto const member =
        I_Callable_Generic::cast(computed_class().find_method(meta_method_untyped("evaluateAsync"))->value);
    // The callback's type appears in the signature, and the refusal of a 5 below names that same
    // type.
    EXPECT_EQ(member.unwrap().signature().toString(), "( self: Self, callback: I_Callable<None> )");
    EXPECT_EQ(class_method("evaluateAsync", value), Any());
    EXPECT_EQ(error_message(class_method("evaluateAsync", value, 5)),
              "Expected argument of type 'I_Callable<None>' but got '5' instead.\n");
    // Back to zero, so that the 7 checked below can come only from the next call. No polling
    // follows, because the callback must have run before evaluateAsync() returns.
    received->store(0);
    value.evaluateAsync(callback);
    EXPECT_EQ(received->load(), 7);
}

TEST(ComputedClass, EveryScriptMemberConvertsItsArgumentsAsItsSignatureSaysAndHandsAnErrorBack)
{
    auto const value = Computed_Generic::createInstance(Policy::LAZY, Counted().function());
    auto const integers = Class_Generic::cast(Computed_Generic::getClass()(Integer::getType())).unwrap();
    // The function that the lazy Type keeps as its prototype, tested here like the other members.
    Any const creator = internal::object_of(Computed_Generic::getLazyType())->prototype();
    Error const failure("given");
    // `expected` is the part of the message that follows "Expected argument of type '". A null
    // pointer marks the rows in which an Error was passed and must come back.
    struct Case {
        Any result;
        char const* expected;
    };
    // The shifted value is 2147483648, one more than an Int32 can hold, and it must be refused,
    // not wrapped round. It is shifted as int64_t because the same shift would not fit an int. The
    // rows that pass 5 as the value itself show that the receiver is checked like any other
    // argument.
    for (auto const& [result, expected] : {
             Case{class_method("map", value, 5), "I_Callable<Any>' but got '5'"},
             {class_method("waitFor", value, "x"), "Int32' but got ''x''"},
             {class_method("waitFor", value, int64_t{1} << 31), "Int32' but got '2147483648'"},
             {class_method("evaluate", 5), "Computed' but got '5'"},
             {class_method("invalidate", 5), "Computed' but got '5'"},
             {property_of(5, "policy"), "Computed' but got '5'"},
             {integers(5), "I_Callable' but got '5'"},
             {class_method("__init__", 5), "I_Callable' but got '5'"},
             {class_method("map", value, failure), nullptr},
             {class_method("waitFor", value, failure), nullptr},
             {class_method("evaluate", failure), nullptr},
             {class_method("evaluateAsync", value, failure), nullptr},
             {property_of(failure, "evaluated"), nullptr},
             {integers(failure), nullptr},
             {internal::call_with(creator, failure), nullptr},
             {class_method("__init__", failure), nullptr},
         }) {
        // An Error that was passed in must be the same object on return, not a copy or an Error
        // wrapped round it.
        if (expected)
            EXPECT_THAT(error_message(result),
                        testing::HasSubstr(std::string("Expected argument of type '") + expected));
        else
            EXPECT_TRUE(same_object(result, failure)) << error_message(result);
    }
    // Every call on this value failed on its arguments, evaluateAsync included, so none of them
    // may have started the evaluation.
    EXPECT_FALSE(value.isRequested());
}
