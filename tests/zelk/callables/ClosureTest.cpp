/*
 * Wraps native functions and lambdas in callables, calls them, and checks what becomes of the
 * arguments and of the result. An argument is converted to the native parameter's type, directly,
 * by coercion or through its prototype. When that fails the call answers an Error object, and what
 * the function throws comes back as an Error too. Later tests race calls and signature reads
 * against a thread that keeps replacing the callable's defaults, and check which built-in members
 * pass as plain closures. The helpers in the unnamed namespaces are shared by several tests, so a
 * change to what they return changes the expected values further down.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/I_MutableMap.h"
#include "zelk/collections/I_MutableSequence.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/core/BadArgument.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/lookup.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Intersection.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/ByteArray.h"

#include <atomic>
#include <functional>
#include <thread>
#include <type_traits>
#include <vector>

using namespace zelk;
using namespace zelk::test;

namespace {

// A plain struct that knows nothing of Any. It can be a parameter or a result just because of the
// conversion specialisation below.
struct Celsius {
    double degrees;
};

String repeat(String const& text, uint8_t count)
{
    // The text must not be empty, because front() of an empty view is undefined. Just the first
    // code unit is repeated, so ("a", 3) gives "aaa".
    return String(count, std::u16string_view(text).front());
}

/// The argument as a native parameter of that type received it, given back as an Integer of the same bits.
template <class Native>
Any received(Native value)
{
    // Widening keeps the sign of the native type: int8_t -128 comes back as int64_t -128, and
    // uint8_t 255 as uint64_t 255. The braces make the compiler reject a narrowing conversion, and
    // `if constexpr` keeps the branch that would narrow from being compiled.
    if constexpr (std::is_signed_v<Native>)
        return int64_t{value};
    else
        return uint64_t{value};
}

} // namespace

// Carries Celsius across the boundary in both directions. `handle` names the class that stands for
// it outside, which is why a function returning Celsius reports Float as its result type. The
// specialisation has to be declared before the first callable that uses Celsius, or the primary
// template would be instantiated instead.
template <>
struct zelk::conversion<Celsius> {
    using handle = Float;
    static Celsius from(Any const& checked) { return {conversion<double>::from(checked)}; }
    static Any to(Celsius value) { return value.degrees; }
};

TEST(Closure, ConvertsItsArgumentsFromTheLastToTheFirst)
{
    I_Callable<String> const function = repeat;
    EXPECT_EQ(function("a", 3), "aaa");
    // Lazy arguments are evaluated before they are converted, so they behave like the plain values
    // "b" and 2.
    EXPECT_EQ(function(lazy("b"), lazy(2)), "bb");
    EXPECT_EQ(error_message(function(1, 256)), "Expected argument of type 'UInt8' but got '256' instead.\n");
    // The number 1 is coerced to the String "1", so repeating it twice gives "11". In the call
    // before, 256 is one more than uint8_t can hold and is refused.
    EXPECT_EQ(function(1, 2), "11");

    Error const failure("earlier");
    // An Error given as an argument becomes the result itself. It is the same object, not a new
    // Error about a wrong String.
    EXPECT_TRUE(same_object(function(failure, 2), failure));
}

TEST(Closure, TakesForANativeIntegerParameterEveryIntegerOfItsRangeAndNoOther)
{
    // One native type with values at the edges of its range and values just outside them. `type`
    // is the name that the refusal must mention.
    struct Case {
        I_Callable_Generic function;
        char const* type;
        std::vector<Any> accepted;
        std::vector<Any> refused;
    };
    // UINT64_MAX has the same 64 bits as -1. UInt8 and UInt32 must refuse it rather than cut it
    // down to 255 or 4294967295.
    Any const largest = uint64_t{UINT64_MAX};
    for (auto const& [function, type, accepted, refused] : {
             // The bounds are widened to int64_t before 1 is added or subtracted. In 32 bits
             // INT32_MAX + 1 would overflow, and UINT32_MAX + 1 would wrap to 0, which is an
             // accepted value.
             Case{received<int8_t>, "Int8", {-128, 127}, {-129, 128}},
             {received<uint8_t>, "UInt8", {0, 255}, {-1, 256, largest}},
             {received<int16_t>, "Int16", {-32768, 32767}, {-32769, 32768}},
             {received<uint16_t>, "UInt16", {0, 65535}, {-1, 65536}},
             {received<int32_t>, "Int32", {INT32_MIN, INT32_MAX}, {int64_t{INT32_MIN} - 1, int64_t{INT32_MAX} + 1}},
             {received<uint32_t>, "UInt32", {0, UINT32_MAX}, {-1, int64_t{UINT32_MAX} + 1, largest}},
             // The 64-bit kinds take every integer as its 64 bits.
             {received<int64_t>, "Int64", {INT64_MIN, INT64_MAX, largest}, {2.0}},
             {received<uint64_t>, "UInt64", {INT64_MIN, -1, largest}, {2.0}},
         }) {
        // The comparison is by value(), hence by bits. The largest integer reaches an int64_t
        // parameter as -1 and still matches the value that was passed.
        for (Any const& value : accepted)
            EXPECT_EQ(Integer::cast(function(value)).unwrap().value(), Integer::cast(value).unwrap().value())
                << type << " " << display(value);
        for (Any const& value : refused)
            EXPECT_EQ(error_message(function(value)),
                      String("Expected argument of type '{}' but got '{}' instead.\n").arg(type, value).toStdString());
    }
}

TEST(Closure, CompletesAShortCallFromItsDefaults)
{
    // The default belongs to the last parameter. A call with "a" is completed to ("a", 2), while a
    // call without arguments still lacks its text and is refused.
    auto const function = method("repeat", repeat).defaults(2).to_method();
    EXPECT_EQ(function("a"), "aa");
    EXPECT_THAT(error_message(function()),
                testing::MatchesRegex("Unable to call function 'repeat.*' with 0 arguments"));
    // Defaults do not loosen the upper limit: three arguments for two parameters are an Error.
    EXPECT_THAT(error_message(function("a", 1, 2)), testing::EndsWith("with 3 arguments"));
}

TEST(Closure, GathersTheRemainingArgumentsInAPack)
{
    // The pack holds what is left after the fixed parameter: "three", 1, 2, 3 gives a length of 3,
    // and "none" alone gives an empty pack.
    I_Callable_Generic const count = [](String const&, Ellipsis<Integer> const& rest) { return rest.length(); };
    EXPECT_EQ(count("none"), 0);
    EXPECT_EQ(count("three", 1, 2, 3), 3);
    // The items of the pack are converted to Integer too. "two" cannot be, so the whole call fails
    // although 1 was fine.
    EXPECT_THAT(error_message(count("mixed", 1, "two")), testing::StartsWith("Unable to coerce value"));
}

TEST(Closure, TakesAnyTypeThatHasAConversion)
{
    // The value crosses the conversion twice: 20.5 becomes Celsius{20.5}, the lambda adds 1, and
    // 21.5 goes back out as a Float.
    I_Callable_Generic const warmer = [](Celsius value) { return Celsius{value.degrees + 1}; };
    EXPECT_EQ(warmer(20.5), 21.5);
    EXPECT_EQ(warmer.resultType(), Float::getType());
}

TEST(Closure, TakesAnyIterableAsATypedSequenceOfItsItemsEachOfTheElementTypeOrCoercedToIt)
{
    using internal::make_list_of;
    // collect() gives a list typed by the parameter's element type, so the displayed text shows
    // both the element type and the coerced items.
    I_Callable_Generic const texts = [](I_Iterable<String> const& items) { return items.collect(); };
    I_Callable_Generic const numbers = [](I_Sequence<Integer> const& items) { return items.collect(); };
    // A typed map takes another map whose pairs the hash map of its types takes, as such a map; a mutable one takes no
    // copy.
    I_Callable_Generic const counts = [](I_Map<String, Integer> const& pairs) { return Any(pairs); };
    I_Callable_Generic const changed = [](I_MutableMap<String, Integer> const& pairs) { return Any(pairs); };
    // Builds a map whose declared types are wider than <String, Integer>, so that passing it on
    // requires a conversion even when its one pair would fit.
    auto const plain = [](Any const& value) {
        HashMap<I_Immutable, Any> const map;
        map.set(String("a"), value).unwrap();
        return map;
    };
    // The function is held by reference, so the callables above must outlive the table. The
    // expected texts show a difference between lists and maps: "2" is coerced to 2 as an item of
    // an Integer sequence, but as a value in a map it makes the map refused.
    struct Case {
        I_Callable_Generic const& function;
        Any argument;
        char const* collected; // null for a refusal
    };
    Case const cases[] = {
        {texts, make_list_of({}), "<List<String> []>"},
        {texts, make_list_of({"a", "b"}), "<List<String> ['a','b']>"},
        {numbers, internal::make_tuple_of({1, 2}), "<List<Integer> [1,2]>"},
        {numbers, make_list_of({1, "2"}), "<List<Integer> [1,2]>"},
        {numbers, make_list_of({1, make_list_of({2})}), nullptr},
        {numbers, 5, nullptr},
        {counts, plain(1), "<HashMap<String, Integer> {'a':1}>"},
        {counts, plain("2"), nullptr},
        {counts, make_list_of({make_list_of({"a", 1})}), nullptr},
        {changed, plain(1), nullptr},
    };
    for (auto const& [function, argument, collected] : cases) {
        Any const result = function(argument);
        if (collected)
            EXPECT_EQ(display(result), collected) << argument;
        else
            EXPECT_TRUE(is<BadArgument>(result)) << argument << ": " << result;
    }
}

TEST(Closure, TurnsEveryExceptionIntoAnError)
{
    // The text of what() becomes the message, and the exception itself is kept as the cause, so it
    // can be rethrown with its own type.
    Any const standard = I_Callable_Generic([] { throw std::out_of_range("too far"); })();
    EXPECT_EQ(error_message(standard), "too far");
    EXPECT_THROW(std::rethrow_exception(Error::cast(standard).unwrap().cause()), std::out_of_range);

    // A thrown int has no text to take over, so a fixed message stands in.
    EXPECT_EQ(error_message(I_Callable_Generic([] { throw 5; })()), "Unhandled exception.");

    // A thrown Error is not wrapped: the caller gets the same object back, with its value 7 still
    // in place.
    Error const own = Error::invalidArgument(7);
    EXPECT_TRUE(same_object(I_Callable_Generic([own] { throw own; })(), own));
    EXPECT_EQ(own.value(), 7);
}

TEST(Closure, RefusesAnInstanceThatOnlyClaimsTheClassOfAValueKind)
{
    // Instances of this class answer String when asked for `__class__`, yet their storage is that
    // of an ordinary instance. If the conversion believed the answer, the lambdas below would run
    // on an object that is neither a String nor an Integer.
    Class_Generic const liar =
        class_builder("Liar")
            .properties(property("__class__").value(String::getClass()), property("__tryConvertTo__").value(Any()))
            .define()
            .unwrap();
    Any const instance = I_Callable_Generic(liar)();
    I_Callable<Integer> const length = [](String const& text) { return text.length(); };
    EXPECT_TRUE(is<BadArgument>(length(instance))) << length(instance);
    I_Callable<Integer> const twice = [](Integer const& number) { return number.value() * 2; };
    EXPECT_TRUE(is<BadArgument>(twice(instance))) << twice(instance);
}

TEST(Closure, ConvertsAnArgumentThroughItsPrototypeWhateverTheParameterCastSaysOfIt)
{
    // Neither a map nor an instance of another class is immutable, whatever its prototype; as an argument it is
    // converted to the prototype all the same, before any coercion or Error is looked for.
    Class_Generic const plain = class_builder("PrototypedArgument").define().unwrap();
    // The five parameter types take different roads through the cast: a value kind, an interface,
    // a union, a class and an intersection.
    I_Callable_Generic const asText = [](String const& text) { return text; };
    I_Callable_Generic const asImmutable = [](I_Immutable const& value) { return value; };
    I_Callable_Generic const asNumberOrNone = [](Union<Integer, None> const& value) { return value; };
    I_Callable_Generic const asList = [](List_Generic const& list) { return list; };
    I_Callable_Generic const asNamedCallable = [](Intersection<I_HasName, I_Callable_Generic> const& f) {
        return Any(f);
    };
    struct Case {
        I_Callable_Generic convert;
        Any prototype;
    };
    for (auto const& [convert, prototype] : {Case{asText, String("t")},
                                             {asImmutable, Integer(7)},
                                             {asNumberOrNone, Integer(7)},
                                             {asList, List<Any>{1}},
                                             {asNamedCallable, find_function("zelk.display")}}) {
        // The heirs are built anew for each case, because the next line changes them. A map and a
        // plain instance are both tried, since neither matches a parameter by itself.
        for (Any const& heir : {Any(HashMap<String, Any>()), I_Callable_Generic(plain)()}) {
            internal::object_of(heir)->set_prototype(prototype);
            // Identity is compared, not equality, so a converted copy of the prototype would fail
            // here.
            EXPECT_TRUE(same_object(convert(heir), prototype)) << display(prototype) << " " << display(heir);
        }
    }
}

TEST(Closure, TakesThePrototypeOfTheArgumentButNotThatOfAnInstanceItLeadsTo)
{
    // The argument's own prototype is tried whatever the cast says of it; beyond it, the cast of the parameter's
    // class asks an instance about its class alone, while an interface goes on along the prototypes.
    Class_Generic const plain = class_builder("ChainedArgument").define().unwrap();
    I_Callable_Generic const asIterator = [](SequenceIterator_Generic const& iterator) { return iterator; };
    I_Callable_Generic const asAnyIterator = [](I_Iterator_Generic const& iterator) { return Any(iterator); };
    Any const iterator = SequenceIterator_Generic::make(List<Any>{1});
    // The chain is far -> near -> iterator: near is one step away from the iterator and far is
    // two.
    Any const near = I_Callable_Generic(plain)(), far = I_Callable_Generic(plain)();
    internal::object_of(near)->set_prototype(iterator);
    internal::object_of(far)->set_prototype(near);
    for (I_Callable_Generic const& convert : {asIterator, asAnyIterator}) {
        EXPECT_TRUE(same_object(convert(near), iterator));
        EXPECT_TRUE(same_object(convert(lazy(near)), iterator));
    }
    // Here the two parameter types part. From far, the interface follows near to the iterator, but
    // the class SequenceIterator stops at near, which is an instance of another class.
    EXPECT_TRUE(same_object(asAnyIterator(far), iterator));
    EXPECT_TRUE(is<BadArgument>(asIterator(far))) << asIterator(far);
}

TEST(Closure, AnswersTheErrorBehindAnyNumberOfPrototypesWithoutCallingTheFunction)
{
    // Whatever the parameter's cast asks of the instances on the way, the Error that Error's cast finds along the
    // whole chain of prototypes is the call's result.
    Class_Generic const plain = class_builder("ErrorHeir").define().unwrap();
    // Counts the runs of the three lambdas over all depths. It must still be 0 at the end, which
    // shows that the Error is answered in place of a call.
    int calls = 0;
    I_Callable_Generic const asIterator = [&calls](SequenceIterator_Generic const& iterator) {
        ++calls;
        return iterator;
    };
    // The Error in the chain is not a BadArgument, so this parameter type must not accept it
    // merely for being an Error.
    I_Callable_Generic const asBadArgument = [&calls](BadArgument const& error) {
        ++calls;
        return error;
    };
    I_Callable_Generic const asOptionalIterator = [&calls](Option<SequenceIterator_Generic> const& iterator) {
        ++calls;
        return iterator;
    };
    // The members of computed values and of boxed containers convert their arguments in the same way.
    I_Callable_Generic const evaluateAsync = Computed_Generic::getClass().definedMethod("evaluateAsync").unwrap();
    // append() converts its argument to the int64_t of the boxed vector, so an Error behind
    // prototypes must surface there as well.
    Boxed<std::vector<int64_t>> const box(std::vector<int64_t>{});
    auto const numbers = I_MutableSequence_Generic::cast(box).unwrap();
    Error const failure("behind the prototypes");
    for (int depth : {1, 2, 3}) {
        // The chain runs from the argument through `depth` instances of the plain class to the Error.
        std::vector<Any> chain{failure};
        // With depth 2 the vector becomes {failure, i1, i2}, where i1 has the prototype failure
        // and i2 has i1. The element before the new one is at size() - 2, because the new one has
        // already been pushed.
        for (int step = 0; step < depth; ++step) {
            chain.push_back(I_Callable_Generic(plain)());
            internal::object_of(chain.back())->set_prototype(chain[chain.size() - 2]);
        }
        Any const argument = chain.back();
        // Checks the chain itself first. If Error's own cast did not reach the end, the
        // expectations below would say nothing about calls.
        ASSERT_TRUE(same_object(Error::cast(argument), failure)) << depth;
        for (I_Callable_Generic const& function : {asIterator, asBadArgument, asOptionalIterator}) {
            EXPECT_TRUE(same_object(function(argument), failure)) << depth << ": " << function(argument);
            EXPECT_TRUE(same_object(function(lazy(argument)), failure)) << depth;
        }
        EXPECT_TRUE(same_object(evaluateAsync(lazy(1), argument), failure)) << depth;
        EXPECT_TRUE(same_object(numbers.append(argument).error(), failure)) << depth;
    }
    EXPECT_EQ(calls, 0);

    // A cycle of prototypes with no Error on it ends the search.
    Any const first = I_Callable_Generic(plain)(), second = I_Callable_Generic(plain)();
    internal::object_of(first)->set_prototype(second);
    internal::object_of(second)->set_prototype(first);
    EXPECT_TRUE(is<BadArgument>(asIterator(first))) << asIterator(first);
    // Opens the cycle again, so that the two instances do not go on referring to each other after
    // the test.
    internal::object_of(second)->set_prototype({});
}

namespace {

/// A method pair(a, b) that answers a * 100 + b.
I_Callable_Generic pair_method(int64_t bDefault)
{
    // A bDefault of 0 means no default at all, so a default of 0 cannot be asked for. The factor
    // 100 keeps both arguments readable in the result: (3, 7) gives 307.
    auto builder =
        method("pair", [](Integer const& a, Integer const& b) { return a.value() * 100 + b.value(); }, "a, b");
    return bDefault ? builder.defaults(bDefault).to_method() : builder.to_method();
}

/// Asks `whole` up to 20000 times while another thread gives `callable` the defaults 9 and 7 in turn, and answers
/// whether it held every time.
bool holds_while_defaults_change(internal::object_value_callable& callable, std::function<bool()> const& whole)
{
    // Atomic, because this thread sets it while the writer polls it.
    std::atomic<bool> stop = false;
    std::thread writer([&] {
        for (int64_t round = 0; !stop; ++round)
            callable.set_defaults({round % 2 ? Any(7) : Any(9)});
    });
    bool held = true;
    // Reading ends at the first failure, so `held` keeps that false rather than being overwritten
    // by a later success.
    for (int read = 0; read < 20000 && held; ++read)
        held = whole();
    // Must come before join(): the writer loops until it sees the flag, and join() would otherwise
    // wait for ever.
    stop = true;
    writer.join();
    return held;
}

} // namespace

TEST(Closure, ASignatureReadWhileItsCallableTakesNewDefaultsShowsAWholeList)
{
    I_Callable_Generic const function = pair_method(0);
    auto& callable = internal::object_as<internal::object_value_callable>(function);
    callable.set_signature(String("(a: Integer, b: Integer) -> Integer"));
    // The callable updates its stored Signature in place when it takes new defaults, so this one
    // handle sees the writer's changes without being fetched again.
    Signature const shared = callable.signature();
    EXPECT_TRUE(holds_while_defaults_change(callable, [&] {
        // The list is fetched once, so the length and the item belong to the same list even if the
        // defaults change in between.
        List<Any> const defaults = shared.defaults();
        int64_t const only = defaults.length() == 1 ? Integer::cast(defaults.at(0).unwrap()).unwrap_or(0).value() : 0;
        // An empty list is what the signature shows before the writer's first change. Any other
        // length, or an item that is not an Integer, leaves `only` at 0 and fails.
        return defaults.length() == 0 || only == 7 || only == 9;
    }));
}

TEST(Closure, CallsRacingWithNewDefaultsSeeAWholeList)
{
    I_Callable_Generic const function = pair_method(1);
    auto& callable = internal::object_as<internal::object_value_callable>(function);
    EXPECT_TRUE(holds_while_defaults_change(callable, [&] {
        int64_t const result = Integer::cast(function(3)).unwrap_or(0).value();
        // With a = 3 the default 1 from the start gives 301, and the writer's values give 307 and
        // 309. A call that answers an Error counts as 0 and fails.
        return result == 307 || result == 309 || result == 301;
    }));
}

TEST(Closure, AMemberThatItsClassMakesOfAPlainFunctionIsTheSameAsItsCloneAndOneOfAMemberFunctionIsNot)
{
    // `property` chooses where the name is looked up, as a property's getter or as a method.
    // `plain` is the answer expected of the member found there.
    struct Case {
        Class_Generic type;
        char const* name;
        bool property;
        bool plain;
    };
    for (auto const& [type, name, property, plain] : {
             Case{Property::getClass(), "getValue", false, true},
             {Property::getClass(), "getter", true, false},
             {Multimethod_Generic::getClass(), "__init__", false, true},
             {Multimethod_Generic::getClass(), "addOverload", false, false},
             {ByteArray::getClass(), "__init__", false, true},
             {ByteArray::getClass(), "__length__", true, false},
             {ByteArray::getClass(), "join", false, false},
             {Integer::getClass(), "__init__", false, true},
             {WeakRef_Generic::getClass(), "__init__", false, true},
             {WeakRef_Generic::getClass(), "resolve", false, false},
             {I_Iterator_Generic::getClass(), "iter", false, true},
             {I_Iterable_Generic::getClass(), "collectOnly", false, true},
             {I_Enum::getClass(), "name", true, true},
             {Module::getClass(), "callables", true, true},
             {Module::getClass(), "classes", true, true},
             {Module::getClass(), "name", true, false},
             {I_Callable_Generic::getClass(), "importance", true, false},
         }) {
        Any const member =
            property ? Any(type.definedProperty(name).unwrap().getter()) : Any(type.definedMethod(name).unwrap());
        expect_plain_closure(member, (type.name().toStdString() + "." + name).c_str(), plain);
    }
    // The table reaches the getters of properties but no setters, so this one is checked
    // separately.
    expect_plain_closure(I_Callable_Generic::getClass().definedProperty("importance").unwrap().setter().unwrap(),
                         "I_Callable.importance setter", false);
}
