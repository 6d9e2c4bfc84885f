/*
 * Exercises Types as masks: they are made from classes, values, callables, variables or parsed
 * text, combined and reduced, and then asked whether a value matches or another mask conforms. The
 * fixture defines a few classes in the module "masks", where parsed texts find them by plain or
 * qualified name. Large parts are tables of inputs and expected answers, and the comparison chosen
 * matters: same_object demands the shared mask, == the same parts, and name() the printed form.
 * Further tests alter masks, prototypes and type factories, some of them from several threads. The
 * last ones check that separate descriptor copies lead to one mask, and that needless conversions
 * return the object they were given.
 */
#include "tests/support/Threads.h"
#include "tests/zelk/support/testing.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/Multimethod.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/collections/SequenceIterator.h"
#include "zelk/collections/Tuple.h"
#include "zelk/core/Computed.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/logging/LogRecord.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/coerce.h"
#include "zelk/modules/method_access.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/CallableWith.h"
#include "zelk/types/Intersection.h"
#include "zelk/types/Literal.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/TypeValue.h"
#include "zelk/types/TypeVariable.h"
#include "zelk/types/Undefined.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/Void.h"
#include "zelk/types/WeakRef.h"
#include "zelk/types/type_masks.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/NonEmpty.h"

#include "zelk/classes/Class.h"
#include "zelk/objects/object_value_instance.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <optional>
#include <thread>

namespace zelk {
namespace {

using internal::object_of;
using test::error_message;
using test::list_over;
using test::same_object;

// Unwraps at once, so it is for texts expected to parse; tests of bad texts call Type::parse and
// look at the error.
Type parsed(String const& text)
{
    return Type::parse(text).unwrap();
}

// The TypeValue marks the value as a literal to compare with. A bare value is no type:
// Type::unionOf({5}) drops the 5 and gives Void.
Type literal(Any const& value)
{
    return Type(TypeValue(value));
}

/// Four small classes in a module of their own: Child derives from Base, and Left and Right stand alone.
class TypeTest : public testing::Test {
protected:
    // GoogleTest builds a fixture object for each test, so these definitions run again every time.
    // Names in "masks" have to lead to the classes of the current test, because parsed("Left") is
    // compared with the member left.
    static Class_Generic define(char const* name, std::optional<Class_Generic> parent = {})
    {
        class_builder type(name);
        if (parent)
            type.extends(*parent);
        return type.module("masks").define().unwrap();
    }

    // Members are initialised in the order of their declaration, so base has to stay above child,
    // which takes it as its parent.
    Class_Generic const base = define("Base");
    Class_Generic const child = define("Child", base);
    Class_Generic const left = define("Left");
    Class_Generic const right = define("Right");
    // The parameter is an int64_t, so a value that does not convert, such as a text, is refused
    // before the comparison runs.
    I_Callable<Boolean> const positive = [](int64_t number) { return number > 0; };
};

TEST_F(TypeTest, AnyOrderOfTheSamePartsGivesOneMask)
{
    // One part of each kind: classes, a callable, two literals, a variable and a nested
    // intersection.
    std::vector<Any> const parts{
        right, Integer::getType(), positive, TypeValue(2), literal("a"), TypeVariable("T"), parsed("Left & Base")};
    std::vector<size_t> order(parts.size());
    // next_permutation visits every order only when it starts from the sorted one. Seven parts
    // give 5040 orders; the first is built directly below, and the loop goes through the rest.
    std::iota(order.begin(), order.end(), 0);
    Type const first = internal::type_union_of_unsafe(parts);
    // Pins the canonical order: classes by name, then the callable, the literals, the nested mask
    // and the variable. The nested mask is sorted too, so "Left & Base" prints as Base & Left.
    EXPECT_EQ(first.name(), "Integer | Right | {function} | 2 | 'a' | Base & Left | T");

    while (std::ranges::next_permutation(order).found) {
        std::vector<Any> shuffled;
        for (size_t index : order)
            shuffled.push_back(parts[index]);
        Type const type = internal::type_union_of_unsafe(shuffled);
        ASSERT_TRUE(type == first) << type;
        // Equal masks have to hash alike, or a hashed collection could hold the same mask twice.
        ASSERT_EQ(internal::hash_of_type(type), internal::hash_of_type(first));
    }
    EXPECT_TRUE(parsed("Right & Left") == Type::intersection({left, right}));
}

TEST_F(TypeTest, ReducesToTheSharedMaskOfWhatIsLeft)
{
    Type const optional = Option<Integer>::getType();
    Type const either = Type::unionOf({left, right});
    // Each result has to be the very mask on the right, not an equal one. What is no type is
    // dropped; a single remaining part gives that part's own Type, and no part gives Void. Where
    // one class derives from the other, a union keeps the wider and an intersection the narrower:
    // Base and Child give Base or Child. A literal and a class intersect to Void, even 1 with
    // Integer. Taking away something that is not in the mask returns the mask itself.
    std::pair<Type, Type> const cases[] = {
        {Type::unionOf({}), Void::getType()},
        {Type::intersection({}), Void::getType()},
        {Type::unionOf({5}), Void::getType()},
        {Type::unionOf({test::lazy(left)}), left},
        {Type::intersection({test::lazy(left)}), left},
        {Type::intersection({5}), Void::getType()},
        {Type::intersection({left, 5}), left},
        {internal::type_from_any(test::lazy(left)), left},
        {internal::type_from_any(weak_ref(Type(right))), right},
        {internal::type_from_any(5), Void::getType()},
        {Type::unionOf({left, left, 5}), left},
        {Type::unionOf(List<Any>{base, child}), base},
        {Type::intersection(List<Any>{base, child}), child},
        // An iterable that is no list is collected as parts, so that a type text becomes its mask.
        {Type::unionOf(Tuple<String, Class_Generic>(String("masks.Base"), child)), base},
        {Type::intersection(Tuple<String, Class_Generic>(String("masks.Base"), child)), child},
        {Type::unionOf({left, Any::getType()}), Any::getType()},
        {Type::intersection({left, Any::getType()}), left},
        {Type::intersection({TypeValue(1), Integer::getClass()}), Void::getType()},
        {optional.difference(None::getType()), Integer::getType()},
        {either.difference(either), Void::getType()},
        {optional.without(None::getType()), Integer::getType()},
        {optional.without(String::getType()), optional},
        {Integer::getType().without(Integer::getType()), Void::getType()},
        {parsed("Left & Right").without(right), left},
    };
    for (auto const& [made, expected] : cases)
        EXPECT_TRUE(same_object(made, expected)) << made << " is not " << expected;
    // 1 and 1.0 are equal as values, so the union collapses to a single literal.
    EXPECT_TRUE(Type::unionOf({TypeValue(1), TypeValue(1.0)}).isTypeValue());
}

TEST_F(TypeTest, PrintsItsParts)
{
    Type const difference = I_Immutable::getType().difference(String::getType());
    // A union inside an intersection is put in parentheses, without which "Base & Left | Right"
    // would read as a different mask. Two variables of one name are not merged and print as "T |
    // T". Removing a part from a difference keeps what was subtracted: ( Left | Right ) minus
    // Base, without Left, leaves "Right - Base".
    std::pair<Type, char const*> const cases[] = {
        {Result<Integer>::getType(), "Computed<Integer> | Error | Integer"},
        {difference, "I_Immutable - String"},
        {Type::unionOf({difference, left}), "Left | I_Immutable - String"},
        {Type::intersection({base, Type::unionOf({left, right})}), "Base & ( Left | Right )"},
        {parsed("Left | Right").difference(base).without(left), "Right - Base"},
        {Type::unionOf({TypeVariable("T"), TypeVariable("T")}), "T | T"},
        {literal(true), "true"},
        {Type(positive), "{function}"},
        {Void::getType(), "Void"},
    };
    for (auto const& [type, text] : cases)
        EXPECT_EQ(type.name(), text);
}

TEST_F(TypeTest, MatchesValues)
{
    struct Case {
        Type type;
        Any value;
        bool matches;
    };
    // A Left by class whose prototype is a Child, so a mask for Base can match it only by
    // following the prototype.
    Any const heir = left();
    object_of(heir)->set_prototype(child());
    Any const one = left();
    Any const other = left();
    // Makes a ring, one to other and back to one. A walk along the prototypes has to notice this,
    // or it would not end.
    object_of(one)->set_prototype(other);
    object_of(other)->set_prototype(one);
    // The Type of a native handle goes on to the prototype too, as every mask of one class does.
    Any const numberHeir = left();
    object_of(numberHeir)->set_prototype(Integer(5));
    Any const listHeir = left();
    object_of(listHeir)->set_prototype(List<Integer>{1});
    Any const typeHeir = list_over(Integer::getType());
    Any const valueHeir = list_over(TypeValue(1));
    Any const variableHeir = list_over(TypeVariable("T"));
    Type const difference = I_Immutable::getType().difference(String::getType());

    // Literals compare by value, so 1 matches 1.0 but not "1". A callable has to answer a Boolean:
    // one that returns the number 1 does not match. A variable alone matches nothing, yet beside
    // Left in an intersection it does not stop a Left. A typed list is judged by its element Type
    // even when empty, so an empty List<Integer> is a List<I_Immutable> but no List<String>. The
    // union Base | Right refuses heir, since a mask of several parts does not look at prototypes.
    Case const cases[] = {
        {Any::getType(), Undefined(), true},
        {Void::getType(), 1, false},
        {literal(1), 1.0, true},
        {literal(1), "1", false},
        {Type(positive), 1, true},
        {Type(positive), "no number", false},
        {internal::type_callable(I_Callable_Generic([](Any const&) { return 1; })), 1, false},
        {Type(TypeVariable("T")), 1, false},
        {parsed("Left | @T"), left(), true},
        {Type::intersection({left, TypeVariable("T")}), left(), true},
        {Type::intersection({Integer::getType(), positive}), 0, false},
        {Type::intersection({Integer::getType(), positive}), 3, true},
        {difference, 1, true},
        {difference, "a", false},
        {parsed("Integer?"), test::lazy(1), true},
        {parsed("Integer?"), weak_ref(left()), true},
        {parsed("Integer?"), None::cast({}), true},
        {None::getType(), None::cast({}), false},
        {base, child(), true},
        {base, heir, true},
        {parsed("Base | Right"), heir, false},
        {base, one, false},
        {Integer::getType(), numberHeir, true},
        {List_Generic::getType(), listHeir, true},
        {parsed("List<Integer>"), listHeir, true},
        {parsed("List<String>"), listHeir, false},
        {Type::getType(), typeHeir, true},
        {TypeValue::getType(), valueHeir, true},
        {TypeVariable::getType(), variableHeir, true},
        {TypeValue::getType(), typeHeir, false},
        {Type::getType(), variableHeir, false},
        {parsed("List<I_Immutable>"), List<Integer>(), true},
        {parsed("List<String>"), List<Integer>(), false},
    };
    for (auto const& [type, value, matches] : cases)
        EXPECT_EQ(type.matches(value), matches) << type << " and " << value;
    EXPECT_TRUE(Type::cast(typeHeir) && TypeValue::cast(valueHeir) && TypeVariable::cast(variableHeir));
    // A cast that follows prototypes ends where the walk comes back to an object it has seen.
    EXPECT_FALSE(List_Generic::cast(one));
    EXPECT_FALSE(HashMap_Generic::cast(other));
    // Opens the ring again, since the two objects would otherwise still point at each other when
    // the test ends.
    object_of(one)->set_prototype({});
}

TEST_F(TypeTest, AMaskOfOneClassMatchesAValueThroughItsPrototypes)
{
    // Whatever its cast does with a prototype, a mask of one class asks the prototypes of a value that it refuses,
    // one after the other, while masks of several parts and literals ask the value alone. The Types of typed tuples
    // test the tuple itself.
    struct Case {
        Type type;
        Any prototype;
        bool matches;
    };
    Any const iterator = SequenceIterator_Generic::make(List<Any>{1});
    // The last three rows are the exceptions that expect false: a typed tuple, a union and a
    // literal. A new kind of mask belongs in this table with the answer that its rule gives.
    for (auto const& [type, prototype, matches] : {
             Case{String::getType(), String("a"), true},
             {Integer::getType(), 5, true},
             {Float::getType(), 1.5, true},
             {Boolean::getType(), true, true},
             {ByteArray::getType(), ByteArray(), true},
             {List_Generic::getType(), List<Integer>{1}, true},
             {List<Integer>::getType(), List<Integer>{1}, true},
             {HashMap_Generic::getType(), HashMap<String, Any>(), true},
             {Class_Generic::getType(), Integer::getClass(), true},
             {Error::getType(), Error("e"), true},
             {SequenceIterator_Generic::getType(), iterator, true},
             {I_Iterator_Generic::getType(), iterator, true},
             {Decimal::getType(), Decimal(1), true},
             {Tuple_Generic::getType(), Tuple<Integer>(1), true},
             {Type(base), child(), true},
             {Tuple<Integer>::getType(), Tuple<Integer>(1), false},
             {parsed("String | Integer"), String("a"), false},
             {literal(1), 1, false},
         }) {
        SCOPED_TRACE(testing::Message() << type);
        // The prototype alone has to match first. Without this check, an expected false further
        // down could come from an unsuitable value and not from the rule about prototypes.
        ASSERT_TRUE(type.matches(prototype));
        // Three holders are tried: a plain instance, a native list, and a plain instance that
        // reaches the prototype in two steps, by way of that list.
        Any const instance = left();
        Any const list = List<Any>{};
        Any const chain = right();
        object_of(instance)->set_prototype(prototype);
        object_of(list)->set_prototype(prototype);
        object_of(chain)->set_prototype(list);
        EXPECT_EQ(type.matches(instance), matches);
        EXPECT_EQ(type.matches(list), matches);
        EXPECT_EQ(type.matches(chain), matches);
    }
}

TEST_F(TypeTest, Conforms)
{
    struct Case {
        char const* source;
        char const* target;
        bool conforms;
    };
    // Every part of a source union has to conform, while one fitting part of a target union is
    // enough. A source intersection conforms to a class when one part does: Left & Child to Base.
    // Between two intersections, each source part looks for a partner: in Left & Child & Right
    // against Base & Left, Right finds none. An error or a variable conforms to unrelated targets
    // too. Tuples need equal lengths, then conform element by element.
    Case const cases[] = {
        {"Child", "Base", true},
        {"Base", "Child", false},
        {"Left", "Any", true},
        {"Any", "Left", false},
        {"Untyped", "Left", true},
        {"", "Left", true},
        {"Left", "", false},
        {"Error", "Left", true},
        {"BadArgument", "1", true},
        {"@T", "Left", true},
        {"Left", "@T", true},
        {"Left | Child", "Base", false},
        {"Left | Child", "Base | Left | Right", true},
        {"Left & Child", "Base", true},
        {"Child", "Base & Left", false},
        {"Integer", "I_Cloneable & I_Immutable", true},
        {"Left & Child", "Base & Left & Right", true},
        {"Left & Child & Right", "Base & Left", false},
        {"1 | 2", "Integer", true},
        {"1 | 'a'", "Integer", false},
        {"1", "1.0 | 2", true},
        {"Integer", "1", false},
        {"Computed<Child>", "Base", true},
        {"Child", "Computed<Base>", true},
        {"Computed<Left>", "Computed<Base>", false},
        {"List<Integer>", "I_Iterable<I_Immutable>", true},
        {"List<Left>", "I_Iterable<I_Immutable>", false},
        {"List<Integer>", "I_Sequence", true},
        {"Tuple<Integer, String>", "Tuple<Integer>", false},
        {"Tuple<>", "Tuple<Integer>", false},
        {"Tuple<Child, 1>", "Tuple<Base, Integer>", true},
        {"WeakRef<Child>", "WeakRef<Base>", true},
    };
    for (auto const& [source, target, conforms] : cases)
        EXPECT_EQ(parsed(source).conformsTo(parsed(target)), conforms) << source << " to " << target;

    // A target difference is tested on both sides: Integer is immutable and not a String, so it
    // conforms, while String is just what was taken away. As a source, the difference still
    // conforms to the type it was cut from.
    Type const difference = I_Immutable::getType().difference(String::getType());
    EXPECT_TRUE(Integer::getType().conformsTo(difference));
    EXPECT_FALSE(String::getType().conformsTo(difference));
    EXPECT_TRUE(difference.conformsTo(I_Immutable::getClass()));
    EXPECT_TRUE(Type(positive).conformsTo(positive));
    EXPECT_FALSE(Type(positive).conformsTo(Integer::getClass()));
    EXPECT_TRUE(literal(1).conformsTo(TypeValue(1.0)));

    Type const picky = Type::unionOf({left, right});
    // This field carries a rule of the target's own that is asked about conformance. Base is
    // neither Left nor Right, so the true below can only come from this callable.
    picky.setFieldValue(Type::$_conformed_by, I_Callable<Boolean>([](Any const&) { return true; })).unwrap();
    EXPECT_TRUE(Type(base).conformsTo(picky));
}

TEST_F(TypeTest, OrdersMasksOfDifferentKindsConsistently)
{
    std::vector<Type> const types{Any::getType(),
                                  Untyped::getType(),
                                  Void::getType(),
                                  left,
                                  right,
                                  literal(1),
                                  literal(2),
                                  parsed("Left?"),
                                  parsed("Left | 1"),
                                  parsed("Left & Right"),
                                  parsed("@T"),
                                  Type(positive)};
    for (Type const& a : types) {
        for (Type const& b : types) {
            // The three Booleans add up as integers, and a sum of 1 means that exactly one of
            // less, greater and equal holds. With the check of all triples below, this is what
            // sorting needs; a sort over an inconsistent order has undefined behaviour.
            EXPECT_EQ((a < b) + (b < a) + (a == b), 1) << a << " and " << b;
            for (Type const& c : types)
                EXPECT_FALSE(a < b && b < c && !(a < c)) << a << ", " << b << ", " << c;
        }
    }
    // NaN is neither less than, greater than nor equal to anything, itself included, so plain
    // comparison cannot order these literals. The 0 among them has to be found nevertheless.
    EXPECT_TRUE(Type::unionOf({TypeValue(NAN), TypeValue(1), TypeValue(NAN), TypeValue(0)}).matches(0));
}

TEST_F(TypeTest, ParsesTexts)
{
    // Gives the module a generic with defaults, so that the text "Pair<String>" can leave out its
    // second Type and have it completed to Integer.
    get_module("masks").unwrap().addClass(
        class_builder("Pair<A, B>").default_parameters<Any, Integer>().define().unwrap());
    // & binds tighter than |, and a trailing ? adds None to the whole text before it, so
    // "Left&Right?" becomes None | Left & Right. Square brackets work like angle brackets, and
    // commas or brackets inside quotes belong to the literal. After ^ stands the name of a C++
    // type: its spaces vanish and each sign that a class name cannot hold becomes an underscore,
    // so "std::pair< int, box<char> >" gives std__pair_int_box_char__ behind the prefix.
    std::pair<char const*, char const*> const cases[] = {
        {"Integer?", "Integer | None"},
        {"Left & Right | Base", "Base | Left & Right"},
        {"Left&Right?", "None | Left & Right"},
        {"HashMap<String,\tList[Integer?>]", "HashMap<String, List<Integer | None>>"},
        {"Pair<String>", "Pair<String, Integer>"},
        {"masks.Left | zelk.List", "Left | List"},
        {"2 | 1.5 | 'a, <b>' | TRUE", "true | 1.5 | 2 | 'a, <b>'"},
        {"'it\\'s' | None", "None | 'it's'"},
        {"UNDEFINED", "Undefined"},
        {"List<@T>", "List<T>"},
        {"^std::pair< int, box<char> >?", "Boxed<CXX_std__pair_int_box_char__> | None"},
        {"Left - Right, ignored", "Left"},
    };
    for (auto const& [text, printed] : cases)
        EXPECT_EQ(parsed(text).name(), printed);
}

TEST_F(TypeTest, RefusesBadTexts)
{
    // Repeats the opening depth times around Any and closes each level: nested("List<", 2) is
    // "List<List<Any>>".
    auto const nested = [](std::string const& opening, size_t depth) {
        std::string text;
        for (size_t level = 0; level < depth; ++level)
            text += opening;
        return text + "Any" + std::string(depth, '>');
    };
    std::pair<std::string, char const*> const cases[] = {
        {"   ", "[Type::__init__] Expected a class' name."},
        {"Left |", "[Type::__init__] Expected a class' name."},
        {"List<Integer", "[Type::__init__] Unexpected end of string."},
        {"^a<b", "[Type::__init__] Unexpected end of string."},
        {"(Integer)", "[Type::__init__] Unable to find a class: (Integer)."},
        {"List<Left, Right>", "Parameters count mismatch: List."},
        {"99999999999999999999", "out of range"},
        {nested("List<", 257), "[Type::__init__] Type text is nested too deeply."},
        {"'." + nested("List<\\'.", 2000), "Unable to find a class"},
    };
    // Compares by substring, because some rows give just a fragment of the message, such as "out
    // of range".
    for (auto const& [text, message] : cases)
        EXPECT_THAT(error_message(Type::parse(text)), testing::HasSubstr(message));
    // The other side of the limit: 256 levels still parse, while the table above has 257 refused.
    // The bound keeps a long text from driving the nesting without end, so a change to it has to
    // move both numbers.
    EXPECT_TRUE(Type::parse(nested("List<", 256)).has_value());
}

TEST_F(TypeTest, KeepsItsNameDocAndAnnotations)
{
    Type const type = parsed("Left | Right");
    // Attached before the first change, so that it would also notice a report from the renaming
    // and from the new doc.
    test::Recorder recorder(type);
    type.rename("Side");
    type.setDoc("Either.");
    type.setDeclaringContext(base);
    // A name is no part of a mask's identity: the renamed union still equals an unnamed one of the
    // same parts.
    EXPECT_TRUE(type.hasExplicitName() && type.isUnion() && type == parsed("Right | Left"));
    EXPECT_EQ(type.name(), "Side");
    EXPECT_EQ(type.propertyValue("doc"), "Either.");
    EXPECT_EQ(type.propertyValue(Type::$$declaringContext), base);

    // An empty name and the removal of an unknown one change nothing, and so must not be reported
    // either.
    type.setAnnotation("", 1);
    type.removeAnnotation("x");
    EXPECT_THAT(recorder.take(), testing::IsEmpty());
    type.setAnnotation("x", 1);
    EXPECT_EQ(type.annotations().get("x"), 1);
    EXPECT_EQ(call_method(type, "annotationValue", "x"), 1);
    type.removeAnnotation("x");
    EXPECT_FALSE(type.hasAnnotation("x"));
    // One report for the setting and one for the removal, the two real changes since the recorder
    // was last found empty.
    EXPECT_THAT(recorder.take(), testing::ElementsAre("5 annotations", "5 annotations"));

    Type const frozen = parsed("Left?");
    // Setting an annotation on a frozen mask is passed over without an exception, so a caller who
    // needs to know has to ask afterwards.
    object_of(frozen)->freeze();
    frozen.setAnnotation("x", 1);
    EXPECT_FALSE(frozen.hasAnnotation("x"));
}

TEST_F(TypeTest, TwoFirstAnnotationsAtOnceAreBothKept)
{
    for (int round = 0; round < 200; ++round) {
        // The round number is one of the parts, which gives every round a different mask with no
        // annotations so far. Both threads then compete to add the first one, the moment at which
        // one could overwrite the other's.
        Type const type = Type::unionOf({left, TypeValue(round)});
        ASSERT_FALSE(type.hasAnnotation("first"));
        std::thread first([&type] { type.setAnnotation("first", 1); });
        std::thread second([&type] { type.setAnnotation("second", 2); });
        first.join();
        second.join();
        ASSERT_EQ(type.annotationValue("first"), 1) << round;
        ASSERT_EQ(type.annotationValue("second"), 2) << round;
    }
}

TEST_F(TypeTest, ServesScripts)
{
    // The class of Type is callable, which is how scripts construct masks. A class given to it
    // yields that class's shared mask, and a mask is returned as it is.
    auto const& construct = Type::getClass();
    Type const optional = Option<Integer>::getType();
    EXPECT_TRUE(same_object(construct(left), Type(left)));
    EXPECT_TRUE(same_object(construct(optional), optional));
    EXPECT_EQ(construct(TypeValue::getClass()(123)), literal(123));
    EXPECT_EQ(construct(TypeVariable::getClass()("T")).propertyValue("isTypeVariable"), true);
    EXPECT_EQ(call_method(construct(positive), "toCallable"), positive);
    EXPECT_EQ(call_method(optional, "without", None::getClass()), Integer::getType());
    EXPECT_EQ(call_method(optional, "conformsTo", TypeVariable("T")), true);
    EXPECT_EQ(call_method(Type(child), "conformsTo", base), true);
    // A text given where a Type is expected is parsed; one that does not parse is refused.
    EXPECT_EQ(call_method(optional, "without", String("None")), Integer::getType());
    EXPECT_EQ(call_method(Type(base), "difference", String("masks.Child")).unwrap().propertyValue("name"),
              "Base - Child");
    EXPECT_EQ(Type::getClass().coerce(String("Integer?")).unwrap(), optional);
    // An argument that cannot be turned into a Type comes back as a BadArgument value, whether it
    // is a text that does not parse or, further down, a number.
    EXPECT_TRUE(is<BadArgument>(call_method(optional, "without", String("List<"))));
    EXPECT_EQ(call_method(Type(child), "conformsTo", String("masks.Base")), true);
    EXPECT_EQ(call_method(optional, "conformsTo", String("String | Integer?")), true);
    EXPECT_TRUE(is<BadArgument>(call_method(optional, "without", 5)));
    // A mask of a single class can be turned back into that class. Option<Integer> has two parts
    // and no one class to name, so its coercion is refused.
    EXPECT_EQ(Class_Generic::getClass().coerce(Type(left)), left);
    EXPECT_TRUE(is<UnsupportedConversion>(Class_Generic::getClass().coerce(optional)));
    EXPECT_EQ(optional.predicate()(1), true);
    // Masks and literals order themselves by an Ordering, as every comparison answers.
    for (auto const& [self, other, order] : {std::tuple{Any(optional), Any(optional), Ordering::EQUAL},
                                             {TypeValue::getClass()(1), TypeValue::getClass()(2), Ordering::LESS}}) {
        Any const answer = call_method(self, "__compare__", other);
        EXPECT_EQ(class_of(answer), Ordering::getClass()) << answer;
        EXPECT_EQ(Ordering::cast(answer).unwrap(), order) << answer;
    }

    // parts() hands out a list of its own: the append succeeds, but the mask keeps its two parts.
    // Otherwise a caller could alter the shared Option<Integer> mask for everyone.
    optional.parts().append(left).unwrap();
    EXPECT_EQ(optional.parts().length(), 2);
    // A separate mask is parsed for the renaming, because optional is the shared mask of
    // Option<Integer> and would carry the new name into other uses.
    Type const renamed = parsed("Left?");
    renamed.setPropertyValue("name", "Maybe").unwrap();
    EXPECT_EQ(renamed.propertyValue("hasExplicitName"), true);
}

TEST_F(TypeTest, ADamagedMaskMatchesNothing)
{
    // Creates the object without running a constructor, so none of its fields has been filled in.
    auto const bare = internal::unchecked_cast<Type>(internal::unsafe_create_instance(Type::descriptor));
    Type const overwritten = parsed("Integer?");
    // The second kind of damage: the fields are set, but hold values of the wrong kind. Both masks
    // have to give empty answers below, since a mask is asked in places that are not prepared for
    // a failure.
    overwritten.setFieldValue(Type::$_predicate, 5).unwrap();
    overwritten.setFieldValue(Type::$_parts, "text").unwrap();
    for (Type const& type : {bare, overwritten}) {
        EXPECT_FALSE(type.matches(1));
        EXPECT_EQ(type.parts().length(), 0);
        EXPECT_EQ(type.name(), "");
        EXPECT_EQ(type.predicate()(1), false);
    }
}

TEST_F(TypeTest, AMaskHoldsItsClassPartWhileAnotherThreadReplacesItsParts)
{
    // A class that never made its Type lives only as long as its holders; here the mask's parts are the last of them.
    Any const heir = List<Any>();
    // The String prototype gives a mask of one class something to follow, so matching stays with
    // the class part for longer than a plain refusal would.
    object_of(heir)->set_prototype(String("five"));
    std::optional<Type> mask;
    std::atomic<bool> started = false;
    auto const prepare = [&](int) {
        mask.emplace(parsed("Integer?"));
        // The class is held by nothing but this list. Once the list is replaced, a reader that did
        // not take its own hold of the class would go on working with a destroyed object.
        mask->setFieldValue(Type::$_parts, List<Any>{class_builder("Passing").define().unwrap()}).unwrap();
        started = false;
    };
    ::test::run_rounds(6, 3000, prepare, [&](int index) {
        if (index == 0) {
            // Waits until a reader has finished at least one match, so that the replacement falls
            // between running matches and not before them.
            while (!started.load()) {
            }
            mask->setFieldValue(Type::$_parts, List<Any>()).unwrap();
            return;
        }
        // The flag first forces one pass even for a thread that arrives after the parts were
        // emptied. The others repeat until they see the empty list.
        for (bool first = true; first || mask->parts().length() != 0; first = false) {
            // The answer is false before and after the replacement, as heir is no instance of
            // Passing and an empty mask matches nothing. The expectation therefore holds at
            // whatever moment the swap comes.
            EXPECT_FALSE(mask->matches(heir));
            started = true;
        }
    });
}

TEST_F(TypeTest, AClassWhoseTypeFactoryFailsMatchesItsInstances)
{
    // With an Error from its factory, the class falls back to the mask of itself, which matches
    // its instances and nothing else here.
    Class_Generic const failing = class_builder("Failing")
                                      .type_factory([](Class_Generic const&) -> Any { return Error("No."); })
                                      .define()
                                      .unwrap();
    // The working counterpart: the factory's union becomes the class's Type, so the name shows
    // None beside the class.
    Class_Generic const optional =
        class_builder("Optional")
            .type_factory([](Class_Generic const& own) { return Type::unionOf({own, None::getType()}); })
            .define()
            .unwrap();
    EXPECT_TRUE(Type(failing).matches(failing()));
    EXPECT_FALSE(Type(failing).matches(1));
    EXPECT_EQ(Type(optional).name(), "None | Optional");

    // The factory's Error is not kept, but the mask that the class implies in its place is the class's from then on:
    // every later question answers that same mask, and the factory is not asked again.
    int asked = 0;
    Class_Generic const late = class_builder("Late")
                                   .type_factory([&](Class_Generic const& own) -> Any {
                                       // Fails on the first question only. A second question would
                                       // get a union with None, which makes a repeated call
                                       // visible in three ways: None would match, the mask would
                                       // be another object, and asked would be 2.
                                       if (++asked == 1)
                                           return Error("Not yet.");
                                       return Type::unionOf({own, None::getType()});
                                   })
                                   .define()
                                   .unwrap();
    Type const implied(late);
    EXPECT_TRUE(implied.matches(late()));
    EXPECT_FALSE(implied.matches(None()));
    EXPECT_TRUE(same_object(Type(late), implied));
    EXPECT_TRUE(same_object(Type(failing), Type(failing)));
    EXPECT_EQ(asked, 1);
}

TEST_F(TypeTest, AMaskStoredWhileTheTypeFactoryRunsIsTheClassesType)
{
    // Integer | None differs from the Raced | None that the factory returns, so the comparison
    // below tells which of the two was kept.
    Type const stored = Type::unionOf({Integer::getType(), None::getType()});
    Class_Generic const raced = class_builder("Raced")
                                    .type_factory([&](Class_Generic const& own) {
                                        // Stores a mask on the class while its factory is still
                                        // running, as another thread might. The mask stored first
                                        // wins, and the factory's own answer is dropped; otherwise
                                        // two callers could hold different Types of one class.
                                        internal::object_as<internal::object_value_class>(own).set_typemask(stored);
                                        return Type::unionOf({own, None::getType()});
                                    })
                                    .define()
                                    .unwrap();
    EXPECT_TRUE(same_object(Type(raced), stored));
    // Asked a second time because the first question ran the factory, whereas this one reads what
    // was kept.
    EXPECT_TRUE(same_object(Type(raced), stored));
}

TEST_F(TypeTest, NativeCodeNamesMasksAsHandles)
{
    using Both = Intersection<I_Cloneable, I_Immutable>;
    // The parameter types act as masks on the arguments. A lazy 2 is resolved and accepted as
    // Literal<2>; 3 is neither literal, and a Left instance lacks the two interfaces, so those
    // calls answer BadArgument without entering the body.
    I_Callable_Generic const takes = [](Both const&, Union<Literal<1>, Literal<2>> const& which) { return Any(which); };
    EXPECT_EQ(Both::getType().name(), "I_Cloneable & I_Immutable");
    EXPECT_EQ(takes(Both(Integer(5)), test::lazy(2)), 2);
    EXPECT_TRUE(is<BadArgument>(takes(5, 3)));
    EXPECT_TRUE(is<BadArgument>(takes(left(), 1)));
}

TEST_F(TypeTest, AUnionIsOneMaskInTheLibraryAndInItsHosts)
{
    // The library makes these results from its own copies of the unions' descriptors; this program names the same
    // unions with copies of its own.
    auto const& type = Type::getClass();
    EXPECT_TRUE(
        same_object(type.definedMethod(Type::$toClass).unwrap().resultType(), Option<Class_Generic>::getType()));
    EXPECT_TRUE(same_object(type.definedProperty(Type::$$declaringContext).unwrap().getter().resultType(),
                            Type::DeclaringContext::getType()));
}

TEST_F(TypeTest, ATypeMadeOfTypesOrOfAValueIsOneMaskInTheLibraryAndInItsHosts)
{
    // The library makes these from its own copies of the descriptors.
    auto const parameterType = [](Class_Generic const& type, meta_method_untyped key, size_t index) {
        return type.definedMethod(key).unwrap().signature().parameterTypes().at(index).unwrap();
    };
    EXPECT_TRUE(same_object(String::getClass().definedMethod(String::$splitSkipEmpty).unwrap().resultType(),
                            List<NonEmpty<String>>::getType()));
    EXPECT_TRUE(same_object(parameterType(Logger::getClass(), Logger::$addFilter, 1),
                            CallableWith<Boolean(LogRecord)>::getType()));
    // addCallable has several overloads and is therefore a multimethod, so an overload has to be
    // chosen before there is a signature to read.
    auto const addCallable = Multimethod_Generic::cast(Module::getClass().definedMethod(Module::$addCallable).unwrap());
    EXPECT_TRUE(same_object(addCallable.unwrap().overloads().at(0).unwrap().signature().parameterTypes().at(1).unwrap(),
                            Intersection<I_HasName, I_Callable_Generic>::getType()));

    // Another host holds copies of its own: the same rows with states of their own.
    for (auto const* descriptor :
         {&NonEmpty<String>::descriptor, &NonEmpty<ByteArray>::descriptor,
          &Intersection<I_Cloneable, I_Immutable>::descriptor, &CallableWith<String(Integer)>::descriptor,
          &CallableWith<String()>::descriptor, &Literal<1>::descriptor, &Literal<true>::descriptor,
          &Boxed<int>::descriptor, &Boxed<int const>::descriptor}) {
        // The copy gets an empty state, so nothing remembered by the original descriptor can
        // answer for it, and the lookup has to arrive at the same Type by the descriptor's
        // contents. The state is declared before the copy and lives until the end of the round, as
        // long as the copy points to it.
        internal::handle_state state;
        internal::type_descriptor copy = *descriptor;
        copy.state = &state;
        Type const& type = internal::type_of_handle(copy);
        EXPECT_TRUE(same_object(type, internal::type_of_handle(*descriptor))) << type.name();
    }
    // The counterpart: a small difference has to give a separate mask. 1 and true stay apart
    // although they compare equal in C++, and so do int and int const. The order of an
    // Intersection's handles counts as well, unlike in Type::intersection, where Right & Left
    // equals Left & Right.
    for (auto [a, b] :
         {std::pair{Literal<1>::getType(), Literal<2>::getType()},
          {Literal<1>::getType(), Literal<true>::getType()},
          {Intersection<I_Cloneable, I_Immutable>::getType(), Intersection<I_Immutable, I_Cloneable>::getType()},
          {CallableWith<String(Integer)>::getType(), CallableWith<String()>::getType()},
          {Boxed<int>::getType(), Boxed<int const>::getType()}})
        EXPECT_FALSE(same_object(a, b)) << a.name() << " " << b.name();
}

TEST(TypeClassDocs, GiveNoDocToTheirConstructorsOperatorsAndConversions)
{
    // Lists the members expected to carry no documentation; one that gains a doc text has to leave
    // this list.
    test::expect_undocumented(Type::getClass(),
                              {"__tryFrom__", "__isSame__", "__display__", "__compare__", "declaringContext"});
    test::expect_undocumented(class_of(Boxed<int>(1)), {"__init__", "__tryConvertTo__"});
    test::expect_undocumented(TypeValue::getClass(), {"__compare__"});
}

} // namespace
} // namespace zelk

namespace zelk {
namespace {

TEST(TypeIdentity, WhatIsAlreadyOfTheTypeIsAnsweredItself)
{
    // One row holds a label for the failure message, the result of the conversion and the object
    // that went into it.
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    Type const optional = Option<Integer>::getType();
    Boxed<int> const box(7);
    Integer const large(1000);
    // Has to outlive the table, because a weak reference does not keep its target alive and the
    // last row resolves one to this list.
    List<Integer> const numbers{1, 2};
    Class_Generic const base = class_builder("IdentityBase").define().unwrap();
    Class_Generic const derived = class_builder("IdentityDerived").extends(base).define().unwrap();
    // An instance of the subclass, so that coercion by the base class has to let it pass unchanged
    // and not turn it into a plain instance of the base.
    Any const instance = derived();
    // A reference made from this one has to lead to numbers in a single resolve, not to the
    // reference in between.
    WeakRef_Generic const reference = WeakRef_Generic::createInstance(numbers);
    I_Callable<Boolean> const odd = [](int64_t number) { return number % 2 != 0; };
    // Where nothing needs converting, the given object itself has to come back. An equal copy
    // would pass a comparison by value, but a later change to the list, for one, would then no
    // longer reach the caller's object.
    for (auto const& [what, answer, given] : {
             Case{"the cast of a Type", Type::cast(optional).unwrap(), optional},
             {"the cast of a box", Boxed_Generic::cast(box).unwrap(), box},
             {"the coercion of an Integer to its type", coerce(large, Integer::getType()).unwrap(), large},
             {"the coercion of a list to a union that holds it",
              coerce(numbers, Type::unionOf({List<Integer>::getType(), None::getType()})).unwrap(), numbers},
             {"a class's coercion of an instance of its subclass", base.coerce(instance).unwrap(), instance},
             {"a class's coercion of its own instance", derived.coerce(instance).unwrap(), instance},
             {"the Type made of the class Type", Type(Type::getClass()), Type::getType()},
             {"the test of the Type made of a callable", Type(odd).fieldValue(Type::$_predicate).unwrap(), odd},
             {"the callable of the Type made of it", Type(odd).toCallable().unwrap(), odd},
             {"the target of a reference to a reference", WeakRef_Generic::createInstance(reference).resolve().unwrap(),
              numbers},
         })
        EXPECT_TRUE(test::same_object(answer, given)) << what << ": " << answer;
}

} // namespace
} // namespace zelk
