/*
 * Exercises the handles, each a typed view of a counted object: how they share, move and cast it,
 * how results and options report a value that does not fit, and which object each native value
 * becomes. Identity is observed with same_object and ownership with strong_count, so an extra
 * named handle in a case can change the number it expects. Casts that differ only in their target
 * run from tables, which name the target by a type_descriptor or a function pointer. The
 * static_assert groups check the inheritance between handles, so a broken one stops the build
 * before a case can run.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/callables/ConstantCallable.h"
#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Ellipsis.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Parameter.h"
#include "zelk/callables/Signal.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/Field.h"
#include "zelk/classes/I_Enum.h"
#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/I_OpenEnum.h"
#include "zelk/classes/I_OpenStringEnum.h"
#include "zelk/classes/I_Signal.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/I_Iterator.h"
#include "zelk/collections/List.h"
#include "zelk/collections/Range.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/Computed.h"
#include "zelk/core/EvaluationError.h"
#include "zelk/core/EvaluationScope.h"
#include "zelk/core/StopIteration.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/ObjectType.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Boxed_Generic.h"
#include "zelk/types/CallableWith.h"
#include "zelk/types/Frozen.h"
#include "zelk/types/Generator.h"
#include "zelk/types/Generic.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Intersection.h"
#include "zelk/types/Literal.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/RawPointer.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Duration.h"
#include "zelk/values/IntegerKinds.h"
#include "zelk/values/Time.h"

#include <cmath>
#include <string>
#include <type_traits>

using namespace zelk;
using namespace zelk::test;
using internal::object_of;

namespace {

// Declared ahead because the two types need each other: Tree names Branch, and the base of Branch
// is List<Tree>. Tree therefore has to be usable while Branch is incomplete.
class Branch;
using Tree = Union<None, Integer, String, Branch>;

/// A handle that derives from a list of a union that names it.
class Branch : public List<Tree> {
    ZELK_HANDLE(Branch)
};

// The callback adds nothing to the builder, so Branch describes no members of its own.
Class<Branch> const& Branch::getClass()
{
    return describe_once<Branch>([](class_builder&) {});
}

// ZELK_TRY leaves the function with the Error if the argument holds one, so the product is reached
// only with a number: 21 gives 42, and Error("no") comes out with its message unchanged.
Result<Integer> doubled(Result<Integer> const& number)
{
    return ZELK_TRY(number).value() * 2;
}

} // namespace

TEST(Handle, ViewsOfItsInterfacesShareOneReference)
{
    List<String> list{"a"};
    // Both references bind to bases of the one handle, so the count stays at 1. Copying the
    // handle, as original does below, adds a reference.
    I_Sequence<String> const& sequence = list;
    I_Cloneable const& cloneable = list;
    EXPECT_TRUE(same_object(sequence, cloneable));
    EXPECT_EQ(object_of(list)->strong_count(), 1u);

    List<String> other;
    Any const original = list;
    // The assignment hands list the empty list that other was made with, so list stays usable and
    // has length 0. The count of 2 is for original and other.
    other = std::move(list);
    EXPECT_TRUE(same_object(other, original));
    EXPECT_EQ(list.length(), 0);
    EXPECT_EQ(object_of(original)->strong_count(), 2u);
}

TEST(Handle, CommonValuesAreSharedAndImmortal)
{
    // Each pair makes one value from two C++ types or spellings, so identity here means that the
    // value alone selects the shared object. The integers 255 and -128 are the two ends of the
    // shared range.
    for (auto const& [a, b] :
         {std::pair<Any, Any>{255, 255ULL}, {-128, int8_t{-128}}, {0.0, -0.0}, {"", u""}, {true, Boolean(true)}}) {
        EXPECT_TRUE(same_object(a, b)) << a;
        EXPECT_TRUE(object_of(a)->is_static()) << a;
    }
    // One above the shared range, each conversion makes an object of its own, so identity cannot
    // stand in for equality of integers.
    EXPECT_FALSE(same_object(256, 256));
}

TEST(Handle, CastsLookThroughComputedValuesWeakReferencesAndPrototypes)
{
    Any const text = "text";
    // 1000 lies outside the shared integers, so the prototype is set on an object that belongs to
    // this case alone and not on one that other code also uses.
    Any const heir = 1000;
    object_of(heir)->set_prototype(text);
    // The last value takes the longest way: through two computed values to the integer, then
    // through its prototype to the text. The cast ends at the same text object each time, not at a
    // copy.
    for (Any const& value : {text, lazy(text), internal::make_weak_ref(text), lazy(lazy(heir))})
        EXPECT_TRUE(same_object(String::cast(value), text));
    EXPECT_FALSE(String::cast(5));
}

TEST(Handle, AnInstanceOfAnotherClassCastsToAClassOnlyWhereTheCastAsksAboutItsKindOrMark)
{
    // The cast of a class as such refuses an instance of another class, whatever its prototype; a value of another
    // kind casts to its prototype. The casts of kinds, of marked classes and of most interfaces go on to the
    // prototype of an instance too.
    Class_Generic const unrelated = class_builder("UnrelatedHeir").define().unwrap();
    // One row: the descriptor selects the cast at run time, prototype is the object the cast
    // should end at, and fromInstance tells whether an instance of the unrelated class may lead
    // there.
    struct Case {
        internal::type_descriptor const& handle;
        Any prototype;
        bool fromInstance;
    };
    Any const iterator = SequenceIterator_Generic::make(List<Any>{1});
    for (auto const& [handle, prototype, fromInstance] : {
             Case{SequenceIterator_Generic::descriptor, iterator, false},
             {Option<SequenceIterator_Generic>::descriptor, iterator, false},
             {I_Signal::descriptor, Signal(), false},
             {Signal::descriptor, Signal(), false},
             {Decimal::descriptor, Decimal(1), false},
             {JsonObject::descriptor, JsonObject(), false},
             {Property::descriptor, Property(I_Callable_Generic([] { return 1; }), "p"), false},
             {I_Iterator_Generic::descriptor, iterator, true},
             {Range::descriptor, Range(3), true},
             {Option<Range>::descriptor, Range(3), true},
             {Error::descriptor, Error("e"), true},
             {Date::descriptor, Date(2000, 1, 2), true},
             {Type::descriptor, Integer::getType(), true},
             {Class_Generic::descriptor, Integer::getClass(), true},
             {List_Generic::descriptor, List<Any>{1}, true},
         }) {
        SCOPED_TRACE(handle.name);
        Any const instance = I_Callable_Generic(unrelated)();
        // The map stands for a value of another kind. It gets the same prototype as the instance,
        // and every row expects it to be cast to that prototype.
        Any const map = HashMap<String, Any>();
        object_of(instance)->set_prototype(prototype);
        object_of(map)->set_prototype(prototype);
        // Comparing the two bools checks both directions: a row with false fails if the cast does
        // reach the prototype. The next line repeats this through a computed value, which must not
        // change the answer.
        EXPECT_EQ(same_object(internal::cast_value(handle, instance), prototype), fromInstance);
        EXPECT_EQ(same_object(internal::cast_value(handle, lazy(instance)), prototype), fromInstance);
        EXPECT_TRUE(same_object(internal::cast_value(handle, map), prototype));
        // A result read as the handle takes what its cast takes, and names the rest as a value it cannot cast.
        Any const read = internal::result_cast(handle, instance);
        if (fromInstance)
            EXPECT_TRUE(same_object(read, prototype));
        else
            EXPECT_THAT(error_message(read), testing::HasSubstr("Unable to cast the source object"));
        EXPECT_TRUE(same_object(internal::result_cast(handle, map), prototype));
        // Puts the map between the two, so the way is now instance, map, prototype. Although the
        // map alone casts in every row, it does not help an instance whose own cast is refused.
        object_of(instance)->set_prototype(map);
        EXPECT_EQ(same_object(internal::cast_value(handle, instance), prototype), fromInstance);
        EXPECT_EQ(same_object(internal::result_cast(handle, instance), prototype), fromInstance);
    }
}

TEST(Handle, AUnionCastsAnInstanceAsOneOfItsAlternativesDoes)
{
    // An instance over a property is no property and no number, though the number's cast goes on to the prototype; an
    // instance over a number is that number for the union as for the number's own cast.
    Property const property(I_Callable_Generic([] { return 1; }), "p");
    Any const overProperty = test::instance_over(property);
    Any const overNumber = test::instance_over(Integer(5));
    // Two instances stand above the number 7, so the cast has to take more than one step along the
    // prototypes.
    Any const overBoth = test::instance_over(test::instance_over(Integer(7)));
    EXPECT_FALSE(Property::cast(overProperty));
    EXPECT_FALSE(Integer::cast(overProperty));
    // A cast that fails gives a handle without an object, which is what object_of tests here. Both
    // orders of the alternatives are tried, so the refusal does not depend on which one is asked
    // first.
    EXPECT_FALSE(object_of(internal::cast_value(Union<Property, Integer>::descriptor, overProperty)));
    EXPECT_FALSE(object_of(internal::cast_value(Union<Integer, Property>::descriptor, overProperty)));
    EXPECT_TRUE(same_object(internal::cast_value(Union<Property, Integer>::descriptor, overNumber),
                            Integer::cast(overNumber).unwrap()));
    EXPECT_TRUE(same_object(internal::cast_value(Union<Property, Integer>::descriptor, overBoth),
                            Integer::cast(overBoth).unwrap()));
    EXPECT_TRUE(same_object(internal::cast_value(Union<Property, Integer>::descriptor, property), property));
    // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
    // between the template arguments.
    EXPECT_TRUE((internal::result_cast<Union<Property, Integer>>(overProperty).is_error()));
    // A closure's argument is also converted by the cast of its own prototype, but not of one further on.
    I_Callable_Generic const takesEither = [](Union<Property, Integer> const& either) { return Any(either); };
    // The cast of the argument itself fails, as shown above, but its direct prototype is the
    // property, and that one casts.
    EXPECT_TRUE(same_object(takesEither(overProperty), property));
    // One instance more and the direct prototype is overProperty, which the union refuses, so the
    // call gives a BadArgument.
    EXPECT_TRUE(is<BadArgument>(takesEither(test::instance_over(overProperty))));
    // The number is found even under three instances, because the number's own cast follows the
    // prototypes all the way.
    EXPECT_TRUE(same_object(takesEither(test::instance_over(overBoth)), Integer::cast(overBoth).unwrap()));
}

TEST(Handle, AWalkEndsOnACycleOfPrototypes)
{
    Any const start = 1000, a = 1001, b = 1002;
    // The way runs from start to a, on to b and back to a. Since start is not on the cycle itself,
    // a walk that only looked out for its starting point would never end.
    object_of(start)->set_prototype(a);
    object_of(a)->set_prototype(b);
    object_of(b)->set_prototype(a);
    // The cast, the property lookup and the method lookup each walk the prototypes, so each is
    // tried on the cycle and has to end as it does for a missing value.
    EXPECT_FALSE(String::cast(start));
    EXPECT_THAT(error_message(start.propertyValue("missing")), testing::StartsWith("The property 'missing' not found"));
    EXPECT_EQ(error_message(call_method(start, "missing")), "Integer: Method not found: missing");
    // Cuts the cycle, because a and b hold each other through their prototypes and their counts
    // could not reach zero otherwise.
    object_of(b)->set_prototype({});
}

TEST(Handle, ATypedCastChecksTheTypeArguments)
{
    List<Integer> const numbers{1, 2};
    EXPECT_TRUE(is<List<Integer>>(numbers));
    // A list of integers passes as a sequence of Any, yet not as a list of strings: the arguments
    // are compared, not just the kind of container.
    EXPECT_TRUE(is<I_Sequence<Any>>(numbers));
    EXPECT_FALSE(is<List<String>>(numbers));
    EXPECT_TRUE(I_Iterable<Integer>::getType().matches(numbers));
    EXPECT_EQ((HashMap<String, List<Integer>>::getType().name()), "HashMap<String, List<Integer>>");
    // The call compiles with a text, so the item type is enforced at run time. The refusal arrives
    // as an Error in the result, not as an exception.
    EXPECT_EQ(error_message(numbers.append("three")), "[List<Integer>::append] Invalid item: three.");
}

TEST(Union, MayNameAHandleThatIsMadeOfIt)
{
    // The union stays one pointer wide however many alternatives it names, including a handle that
    // is built from the union itself.
    static_assert(sizeof(Tree) == sizeof(void*));
    List<Tree> const trees{1, "two", Tree()};
    EXPECT_EQ(trees.at(1).unwrap(), "two");
    // Calling the class object makes an instance, which the list accepts because Branch is one of
    // the alternatives of its item type.
    EXPECT_TRUE(trees.append(Branch::getClass()()).has_value());
    // A floating-point number matches none of None, Integer, String and Branch, and it is not
    // rounded to fit the Integer.
    EXPECT_TRUE(trees.append(2.5).is_error());
}

TEST(Result, WaitsForItsValueAndPassesErrorsOn)
{
    EXPECT_EQ(doubled(21).unwrap(), 42);
    // The result holds a computed value inside another; both are waited for before the 4 is
    // doubled.
    EXPECT_EQ(doubled(internal::result_cast<Integer>(lazy(lazy(4)))).unwrap(), 8);
    EXPECT_EQ(error_message(doubled(Error("no"))), "no");
    // The fallback takes the place of the Error, while unwrap below throws that Error as a C++
    // exception.
    EXPECT_EQ(doubled(Error("no")).unwrap_or(7), 7);
    EXPECT_THROW(doubled(Error("no")).unwrap(), Error);
    // The Error names the expected type as it is written, a typed shell with its arguments.
    for (auto const& [refused, message] : {
             // Each result is put in an Any so that rows of different result types fit one table.
             // The first refusal shows 'x', the value that was computed, and not the computed
             // value around it.
             std::pair{Any(internal::result_cast<Integer>(lazy("x"))),
                       "[Result<Integer>] Unable to cast the source object: 'x'.\n"},
             {Any(internal::result_cast<I_Sequence<Integer>>(List<String>{"a"})),
              "[Result<I_Sequence<Integer>>] Unable to cast the source object: <List<String> ['a']>.\n"},
             {Any(internal::result_cast<HashMap<String, List<Integer>>>(5)),
              "[Result<HashMap<String, List<Integer>>>] Unable to cast the source object: 5.\n"},
             // A handle made of types or of one value names what it is made of.
             {Any(internal::result_cast<Literal<1>>(5)), "[Result<Literal<1>>] Unable to cast the source object: 5.\n"},
             {Any(internal::result_cast<Intersection<I_Cloneable, I_HasName>>(5)),
              "[Result<Intersection<I_Cloneable, I_HasName>>] Unable to cast the source object: 5.\n"},
             {Any(internal::result_cast<CallableWith<Boolean(Integer)>>(5)),
              "[Result<CallableWith<Boolean(Integer)>>] Unable to cast the source object: 5.\n"},
             {Any(internal::result_cast<List<Boxed<int16_t>>>(5)),
              "[Result<List<Boxed<CXX_short>>>] Unable to cast the source object: 5.\n"},
             {Any(internal::result_cast<Frozen>(5)), "[Result<Frozen>] Unable to cast the source object: 5.\n"},
         })
        EXPECT_EQ(error_message(refused), message);
    // An empty option has no Error to throw, so it throws an exception type of its own.
    EXPECT_THROW(Option<String>().unwrap(), internal::bad_option_access);
}

TEST(Result, TakingTheValueOutLeavesTheResultEmptyOrThrowsTheErrorItKeeps)
{
    List<String> const names{"a", "b"};
    for (Any const& given : {Any(names), lazy(names), lazy(lazy(names))}) {
        // The call below empties the variable it is given, so each pass works on a copy and given
        // stays whole for the failure message.
        Any result = given;
        // The value comes out as the same list however many computed values are wrapped around it:
        // none, one or two.
        List<String> const taken = internal::result_value_or_throw<List<String>>(result);
        EXPECT_TRUE(same_object(taken, names));
        EXPECT_FALSE(internal::object_of(result)) << given;
    }
    // The unary plus turns a lambda without captures into a plain function pointer, the type that
    // Case::take needs.
    auto const names_of = +[](Any& result) { internal::result_value_or_throw<List<String>>(result); };
    auto const types_of = +[](Any& result) { internal::result_value_or_throw<List<Type>>(result); };
    // One row: the value to start from, the function that tries to take a list out of it, and the
    // message of the Error it should throw.
    struct Case {
        Any given;
        void (*take)(Any&);
        char const* message;
    };
    for (auto const& [given, take, message] : {
             Case{Error("no"), names_of, "no"},
             {lazy(Error("late")), names_of, "late"},
             {List<Integer>{1}, names_of,
              "[Result<List<String>>] Unable to cast the source object: <List<Integer> [1]>.\n"},
             {lazy(5), types_of, "[Result<List<Type>>] Unable to cast the source object: 5.\n"},
         }) {
        Any result = given;
        try {
            // Should throw for every row; if it returns, the next line records the failure and the
            // loop goes on to the next row.
            take(result);
            ADD_FAILURE() << "no exception for " << given;
        } catch (I_Immutable const& thrown) {
            // The handler catches the Error through its base I_Immutable, so the message is read
            // from that view of the same object.
            EXPECT_EQ(error_message(thrown), message);
            // This holds also where the variable began with a list or a computed value: by now it
            // has been replaced by the Error.
            EXPECT_TRUE(same_object(thrown, result)) << "the result keeps the Error that was thrown";
        }
    }
}

TEST(Option, AMissingOrWrongValueThrowsNamingTheTypeAndWhatWasThere)
{
    // Turns the outcome of a read into text, so that a read that wrongly succeeds shows up as a
    // mismatch. An exception of another type is not caught here and fails the test by itself.
    auto const message = [](auto const& read) -> std::string {
        try {
            read();
        } catch (internal::bad_option_access const& refusal) {
            return refusal.what();
        }
        return "nothing thrown";
    };
    EXPECT_EQ(message([] { Option<String>().unwrap(); }), "[Option<String>] Bad option access.");
    // Here there was a value, only of the wrong type, so the message adds it. The empty option
    // above has nothing to add.
    EXPECT_EQ(message([] { internal::integer_value_of(String("x")); }),
              "[Option<Integer>] Bad option access. Value: 'x'");
}

namespace {

// The fold asks about each interface in turn, so a single missing base makes the whole false. Only
// inheritance between the C++ types is looked at, and no object is made.
template <class Handle, class... Interfaces>
constexpr bool views = (std::is_base_of_v<Interfaces, Handle> && ...);

// A handle is a view of each of its interfaces, so that converting to one touches neither the object nor its count.
static_assert(views<Integer, I_Cloneable, I_Immutable> && views<UInt64, I_Cloneable, I_Immutable> &&
              views<Float, I_Cloneable, I_Immutable> && views<Date, I_Cloneable, I_Immutable> &&
              views<DateTime, I_Cloneable, I_Immutable> && views<Decimal, I_Cloneable, I_Immutable> &&
              views<Duration, I_Cloneable, I_Immutable> && views<Time, I_Cloneable, I_Immutable> &&
              views<RawPointer, I_Cloneable, I_Immutable> && views<I_Enum, I_Cloneable, I_Immutable> &&
              views<I_Flags, I_Cloneable, I_Immutable> && views<I_OpenEnum, I_Cloneable, I_Immutable>);
static_assert(views<String, I_Cloneable, I_Immutable, I_Sequence<UInt16>> &&
              views<ByteArray, I_Cloneable, I_Immutable, I_Sequence<UInt8>>);
// Because Error derives from std::exception, a handler for the standard type also catches it and
// the derived errors listed here.
static_assert(views<Error, I_Immutable, I_RuntimeOnly, std::exception> && views<BadAlloc, Error> &&
              views<BadArgument, Error> && views<EvaluationError, Error> && views<StopIteration, Error> &&
              views<UnsupportedConversion, Error>);
static_assert(views<Type, I_HasAnnotations, I_HasDoc, I_HasName, I_Immutable, I_RuntimeOnly> &&
              views<Module, I_HasAnnotations, I_HasDoc, I_HasName, I_RuntimeOnly> &&
              views<Property, I_Cloneable, I_HasAnnotations, I_HasDoc, I_RuntimeOnly> &&
              views<Field, I_HasAnnotations, I_HasDoc, I_RuntimeOnly> &&
              views<Parameter, I_HasDoc, I_HasName, I_RuntimeOnly> &&
              views<Signature, I_Cloneable, I_Immutable, I_RuntimeOnly> &&
              views<EvaluationScope, I_Cloneable, I_RuntimeOnly> &&
              views<I_Language, I_HasName, I_Immutable, I_RuntimeOnly> && views<I_Symbol, I_HasName>);
// A class is itself a callable, which is why the cases above can write getClass()() to make an
// instance. Calling a generic gives a class.
static_assert(views<Class_Generic, I_HasDoc, I_HasName, I_Immutable, I_Callable_Generic> &&
              views<Generic_Generic, I_HasDoc, I_HasName, I_Immutable, I_Callable<Class_Generic>>);
static_assert(views<CppCallable_Generic, I_Callable_Generic, I_Cloneable, I_HasCode, I_HasDoc, I_HasName, I_Immutable,
                    I_RuntimeOnly> &&
              views<ConstantCallable_Generic, I_Callable_Generic, I_Cloneable, I_HasCode, I_HasDoc, I_HasName,
                    I_Immutable, I_RuntimeOnly> &&
              views<Multimethod_Generic, I_Callable_Generic, I_Cloneable, I_HasCode, I_HasDoc, I_HasName, I_Immutable,
                    I_RuntimeOnly> &&
              views<Signal, I_Signal, I_Callable<None>>);
// Each link of a chain is checked on its own, and together they reach further: List_Generic is an
// I_Iterable_Generic by way of I_MutableSequence_Generic and I_Sequence_Generic.
static_assert(views<List_Generic, I_Cloneable, I_MutableSequence_Generic> &&
              views<Tuple_Generic, I_Cloneable, I_Tuple_Generic> &&
              views<Ellipsis_Generic, I_Cloneable, I_Tuple_Generic> &&
              views<HashMap_Generic, I_Cloneable, I_MutableMap_Generic> &&
              views<HashSet_Generic, I_Cloneable, I_MutableSet_Generic> &&
              views<I_Iterator_Generic, I_RuntimeOnly, I_Iterable_Generic> &&
              views<Generator_Generic, I_RuntimeOnly, I_Iterable_Generic> &&
              views<SequenceIterator_Generic, I_RuntimeOnly, I_Iterable_Generic> &&
              views<I_MutableSequence_Generic, I_Sequence_Generic> && views<I_Tuple_Generic, I_Sequence_Generic> &&
              views<I_Sequence_Generic, I_Iterable_Generic> && views<I_MutableMap_Generic, I_Map_Generic> &&
              views<I_Map_Generic, I_Iterable_Generic> && views<I_MutableSet_Generic, I_Set_Generic> &&
              views<I_Set_Generic, I_Iterable_Generic>);
// A typed handle has two lines of bases: the typed interfaces with the same arguments, and its own
// untyped form. A List<String> can thus be passed as an I_MutableSequence<String> or as a
// List_Generic.
static_assert(views<I_Sequence<String>, I_Iterable<String>, I_Sequence_Generic> &&
              views<I_MutableSequence<String>, I_Sequence<String>, I_MutableSequence_Generic> &&
              views<List<String>, I_MutableSequence<String>, List_Generic> &&
              views<I_MutableMap<String, Integer>, I_Map<String, Integer>, I_MutableMap_Generic> &&
              views<I_Map<String, Integer>, I_Map_Generic> && views<I_Callable<Integer>, I_Callable_Generic>);
// The exceptions to the pure form: one pointer without a virtual base, a text, an enum interface.
static_assert(sizeof(None) == sizeof(void*) && sizeof(Untyped) == sizeof(void*) &&
              sizeof(Union<None, Integer, String>) == sizeof(void*));
static_assert(views<I_StringEnum, String> && views<I_OpenStringEnum, String> && views<I_Language::Family, String> &&
              views<Ordering, I_Enum> && views<Signature::Format, I_Flags> && views<Importance, I_OpenEnum>);

// The negation stands inside the fold, so every interface must be absent. Negating views instead
// would already hold with just one of them missing.
template <class Handle, class... Interfaces>
constexpr bool views_none = (!std::is_base_of_v<Interfaces, Handle> && ...);

// These are views of no interface, although their classes extend I_Immutable or I_Cloneable.
static_assert(views_none<Boolean, I_Immutable, I_Cloneable> && views_none<Undefined, I_Immutable, I_Cloneable> &&
              views_none<Boxed_Generic, I_Immutable, I_Cloneable>);

} // namespace

TEST(Untyped, ReadsAMemberAsItIsWithoutConversion)
{
    // The calls inside decltype are never evaluated, so only their return types are checked and
    // the empty Untyped is not read.
    static_assert(std::is_same_v<decltype(Untyped().fieldValue(meta_field_untyped("_x"))), Untyped> &&
                  std::is_same_v<decltype(Untyped().propertyValue(meta_property_untyped("x"))), Untyped>);
    meta_field<Any> const value{"_value"};
    // Builds a class with one field, unwraps the result of define and calls the class at once, so
    // holder is an instance.
    Untyped const holder = class_builder("UntypedHolder").fields("_value").define().unwrap()();
    ASSERT_TRUE(holder.setFieldValue(value, lazy(5)).has_value());
    // A computed value is handed over as it is, not waited for.
    EXPECT_TRUE(internal::is_kind(holder.fieldValue(value), internal::ObjectType::COMPUTED));
    // A missing property does not throw: the Error comes back inside the Untyped, in the place of
    // the value.
    EXPECT_EQ(error_message(holder.propertyValue(meta_property_untyped("missing"))),
              "The property 'missing' not found for '<UntypedHolder>'.");
}

TEST(Any, EachNativeValueMakesItsKindOfObjectAndOnlyTheCommonOnesAreShared)
{
    using internal::ObjectType;
    // One row: a label for failure messages, the object made, the kind it should have, whether it
    // is one of the shared static objects, and its text.
    struct Case {
        char const* what;
        Any made;
        ObjectType kind;
        bool shared;
        std::string shown;
    };
    // Covers bcd within abcdef and has no terminator of its own: the next character in the buffer
    // is e.
    std::string_view const window = std::string_view("abcdef").substr(1, 3);
    // A null pointer to characters makes the empty text, so the two null rows expect a string and
    // not an absent value.
    char const* const nothing = nullptr;
    char16_t const* const nothing16 = nullptr;
    for (auto const& [what, made, kind, shared, shown] : {
             Case{"char", 'a', ObjectType::INTEGER, true, "97"},
             {"signed char", static_cast<signed char>(-128), ObjectType::INTEGER, true, "-128"},
             {"unsigned char", static_cast<unsigned char>(255), ObjectType::INTEGER, true, "255"},
             {"short", short{255}, ObjectType::INTEGER, true, "255"},
             {"int above the shared", 256, ObjectType::INTEGER, false, "256"},
             {"int below the shared", -129, ObjectType::INTEGER, false, "-129"},
             {"unsigned long long", 255ULL, ObjectType::INTEGER, true, "255"},
             {"size_t", size_t{1} << 40, ObjectType::INTEGER, false, "1099511627776"},
             {"bool", false, ObjectType::BOOLEAN, true, "false"},
             {"double", 2.5, ObjectType::FLOAT, false, "2.5"},
             {"negative zero", -0.0, ObjectType::FLOAT, true, "0"},
             {"not a number", std::nan(""), ObjectType::FLOAT, false, "nan"},
             {"null text", nothing, ObjectType::STRING, true, ""},
             {"null 16-bit text", nothing16, ObjectType::STRING, true, ""},
             {"empty literal", "", ObjectType::STRING, true, ""},
             {"empty 16-bit literal", u"", ObjectType::STRING, true, ""},
             {"empty 32-bit literal", U"", ObjectType::STRING, true, ""},
             {"empty wide literal", L"", ObjectType::STRING, true, ""},
             {"text of length 0", Any("abc", 0), ObjectType::STRING, true, ""},
             {"literal", "caf\u00e9", ObjectType::STRING, false, "caf\u00e9"},
             {"16-bit literal", u"caf\u00e9", ObjectType::STRING, false, "caf\u00e9"},
             {"32-bit literal", U"a\U0001F600", ObjectType::STRING, false, "a\U0001F600"},
             {"wide literal", L"a\U0001F600", ObjectType::STRING, false, "a\U0001F600"},
             {"std::u32string", std::u32string(U"\U0001F600"), ObjectType::STRING, false, "\U0001F600"},
             {"std::wstring", std::wstring(L"\u00e9"), ObjectType::STRING, false, "\u00e9"},
             {"a window of a longer text", window, ObjectType::STRING, false, "bcd"},
             {"empty std::string", std::string(), ObjectType::STRING, false, ""},
             {"empty std::string_view", std::string_view(), ObjectType::STRING, false, ""},
             {"empty std::u16string", std::u16string(), ObjectType::STRING, false, ""},
             {"empty std::u16string_view", std::u16string_view(), ObjectType::STRING, false, ""},
             {"empty std::u32string", std::u32string(), ObjectType::STRING, true, ""},
             {"empty std::wstring", std::wstring(), ObjectType::STRING, true, ""},
             {"a result from an empty std::string", Result<String>(std::string()), ObjectType::STRING, false, ""},
             {"an option from an empty std::u16string", Option<String>(std::u16string()), ObjectType::STRING, false,
              ""},
             {"a result from an empty literal", Result<String>(""), ObjectType::STRING, true, ""},
         }) {
        EXPECT_TRUE(internal::is_kind(made, kind)) << what;
        // Being empty does not decide this alone: an empty literal gives the shared text, an empty
        // std::string makes an object of its own, and an empty std::u32string gives the shared one
        // again.
        EXPECT_EQ(object_of(made)->is_static(), shared) << what;
        // The text is shown bare here, so the expected strings carry no quotes. The pointer and
        // the 1 pass the single value as a range.
        EXPECT_EQ(internal::display_values({&made, 1}).toStdString(), shown) << what;
    }
    // c_str relies on a terminator, so the three characters must have been copied with one;
    // reading on in the longer text would give bcdef.
    EXPECT_STREQ(String::cast(Any(window)).unwrap().c_str(), "bcd");
}

TEST(Any, MoveAssignmentExchangesTheObjectsAndSelfAssignmentKeepsTheObject)
{
    Any first = 1000, second = 2000;
    // The two extra handles remember which object was which, and keep both alive whatever the
    // assignments do.
    Any const one = first, two = second;
    // The object that first held is not released but passes to second, so both variables hold a
    // value afterwards.
    first = std::move(second);
    EXPECT_TRUE(same_object(first, two));
    EXPECT_TRUE(same_object(second, one));

    Any& alias = first;
    first = alias;
    EXPECT_TRUE(same_object(first, two));
    // The count of 2 is for first and two. A self-assignment that took an extra reference would
    // leave 3, and one that released its own would leave 1.
    EXPECT_EQ(object_of(two)->strong_count(), 2u);
}
