/*
 * Checks which interfaces a value casts to, and what the accessors of those interfaces then
 * answer. The cast tests go through interfaces_of, which tries a fixed list of interface
 * descriptors on a value and joins the names of those that succeed into one text, so that an
 * expectation is a plain comparison of strings. Small builders make the inputs: bare instances
 * with a property written straight into them, heirs that reach a property through a prototype, and
 * sets or maps that may be frozen. The later tests feed such objects to the accessors, by a
 * checked cast or past it, with readable, computed, failing and mistyped values.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/callables/Signal.h"
#include "zelk/classes/I_Connectable.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_Language.h"
#include "zelk/classes/I_OpenStringEnum.h"
#include "zelk/classes/I_Signal.h"
#include "zelk/classes/I_StringEnum.h"
#include "zelk/classes/I_Symbol.h"
#include "zelk/classes/I_Table.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/I_Set.h"
#include "zelk/collections/I_Tuple.h"
#include "zelk/collections/List.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/lookup.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_hash_map.h"
#include "zelk/objects/object_value_hash_set.h"
#include "zelk/objects/object_value_tuple.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Boxed.h"
#include "zelk/types/Importance.h"
#include "zelk/types/JsonFormat.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/describe_enum.h"
#include "zelk/values/ByteArray.h"

namespace zelk {
namespace {

using namespace internal;
using test::error_message;
using test::lazy;
using test::same_object;

// Builds its class anew on each call and declares nothing in it, so whatever a test finds on the
// object was put there by the test or comes from a prototype.
Any plain_object()
{
    return class_builder("Plain").define().unwrap()();
}

// The property goes into the instance itself, past its class, which declares no such property.
// That matters to the casts: a "doc" written here makes the object a HasDoc, while the
// "Documented" class below, which declares the same property, gives its instance no interface.
Any object_with(char const* name, Any const& value)
{
    Any object = plain_object();
    object_of(object)->insert_property_value_unsafe(name, value);
    return object;
}

// The heir gets no members of its own, so a name or doc found on it must have come through the
// prototype.
Any heir_of(Any const& prototype)
{
    Any heir = plain_object();
    object_of(heir)->set_prototype(prototype);
    return heir;
}

Any set_of(Type const& elementsType, bool frozen)
{
    Any set = adopt(new object_value_hash_set(elementsType));
    if (frozen)
        object_of(set)->freeze();
    return set;
}

// The map stays empty, so it is the declared type of its values and not its contents that decides
// the casts: frozen with Integer values it is expected to be Immutable, frozen with Any values it
// is not.
Any map_of(Type const& valuesType, bool frozen)
{
    Any map = adopt(new object_value_hash_map({}, valuesType));
    if (frozen)
        object_of(map)->freeze();
    return map;
}

/// The names of the interfaces that `value` casts to. The Type of each must agree with its cast, except that a Type
/// always goes on to a prototype.
std::string interfaces_of(Any const& value)
{
    std::string names;
    // The order of this list is the order of the names in the result, and the expected texts
    // depend on it. An interface added here must also be added to the expected text of each value
    // that casts to it.
    for (auto const* handle :
         descriptors_of<I_Cloneable, I_Connectable, I_Enum, I_Flags, I_HasAnnotations, I_HasCode, I_HasDoc, I_HasName,
                        I_Immutable, I_Language, I_OpenEnum, I_OpenStringEnum, I_RuntimeOnly, I_Set_Generic, I_Signal,
                        I_StringEnum, I_Symbol, I_Table, I_Tuple_Generic>()) {
        Any found;
        bool const casts = try_cast(*handle, value, found);
        // The null test has to come first because has_prototype is called through the pointer. A
        // value without an object is still compared.
        if (!object_of(value) || !object_of(value)->has_prototype()) {
            EXPECT_EQ(type_of_handle(*handle).matches(value), casts) << handle->name;
        }
        if (casts) {
            // Cuts the two characters of "I_", and below the eight of "_Generic", so I_Set_Generic
            // becomes "Set". The view points into the handle's name, hence the copy to a string
            // before it is joined.
            std::string_view name = std::string_view(handle->name).substr(2);
            if (name.ends_with("_Generic"))
                name.remove_suffix(8);
            // The space goes before every name but the first, so a value with no interface gives
            // an empty text and no result ends in a space.
            names += (names.empty() ? "" : " ") + std::string(name);
        }
    }
    return names;
}

// A value must give the same names directly, behind a computed value and behind a weak reference,
// so one expected text serves for the three checks.
TEST(InterfaceCasts, FollowTheKindAlsoBehindAComputedValueOrAWeakReference)
{
    char const* const scalar = "Cloneable Immutable";
    // Many rows differ from a neighbour in one point, which shows what decides the cast. A tuple
    // of 1 and a nested tuple is Immutable, but a tuple of 1 and a List is not; Boxed<int const>
    // is Immutable and Boxed<int> is not; a class that extends Marked passes Immutable on to its
    // instance.
    std::pair<Any, char const*> const cases[] = {
        {Any(), ""},
        {share(g_value_none), ""},
        {share(g_value_undefined), "Immutable RuntimeOnly"},
        {true, scalar},
        {1, scalar},
        {1.5, scalar},
        {"text", scalar},
        {ByteArray(), scalar},
        {Ordering(Ordering::LESS), "Cloneable Enum HasName Immutable"},
        {JsonFormat(), "Cloneable Enum Flags HasName Immutable"},
        {Importance::fromValue(35), "Cloneable Enum HasName Immutable OpenEnum"},
        {I_Callable_Generic([] {}), "Cloneable HasAnnotations HasCode HasDoc HasName RuntimeOnly"},
        {Integer::getClass(), "HasAnnotations HasDoc HasName Immutable"},
        {List<Any>(), "Cloneable"},
        {make_tuple_of({}), "Cloneable Immutable Tuple"},
        {make_tuple_of({1, make_tuple_of({"a"})}), "Cloneable Immutable Tuple"},
        {make_tuple_of({1, List<Any>()}), "Cloneable Tuple"},
        {map_of(Integer::getType(), true), scalar},
        {map_of(Integer::getType(), false), "Cloneable"},
        {map_of(Any::getType(), true), "Cloneable"},
        {set_of(Integer::getType(), true), "Cloneable Immutable Set"},
        {set_of(Integer::getType(), false), "Cloneable Set"},
        {I_Language::Family(I_Language::Family::PYTHON), "Cloneable Immutable OpenStringEnum StringEnum"},
        {Signal(), "HasAnnotations Signal"},
        {Boxed<int>(1), "Cloneable RuntimeOnly"},
        {Boxed<int const>(1), "Cloneable Immutable RuntimeOnly"},
        {plain_object(), ""},
        {object_with("name", "n"), "HasName"},
        {object_with("doc", "d"), "HasDoc"},
        {object_with("code", "c"), "HasCode"},
        {class_builder("Documented").properties(property("doc").value("d")).define().unwrap()(), ""},
        {class_builder("Marked").extends<I_Immutable, I_RuntimeOnly>().define().unwrap()(), "Immutable RuntimeOnly"},
        {class_builder("Heir")
             .extends(class_builder("Marked").extends<I_Immutable>().define().unwrap())
             .define()
             .unwrap()(),
         "Immutable"},
    };
    for (auto const& [value, expected] : cases) {
        SCOPED_TRACE(testing::PrintToString(value));
        EXPECT_EQ(interfaces_of(value), expected);
        EXPECT_EQ(interfaces_of(lazy(value)), expected);
        // A weak reference needs an object to refer to, so values for which object_of gives null
        // skip this check. The table keeps the object alive while the reference is examined.
        if (object_of(value)) {
            EXPECT_EQ(interfaces_of(make_weak_ref(value)), expected);
        }
    }
    // The temporary is the owner of the object and ends with this statement, so the reference is
    // dead by the next line. The object had a name, yet nothing may be found any more.
    Any const dead = make_weak_ref(object_with("name", "n"));
    EXPECT_EQ(interfaces_of(dead), "");
}

// The last field of a row is the expected answer. The heir of an object with a name is accepted,
// while the heir of an object that has just a doc is refused, so having a prototype is not enough
// by itself.
TEST(InterfaceCasts, ThePredicatesOfTheInterfacesTakeWhatTheirCastsFind)
{
    // The predicate alone decides in a union of classes, so it goes on to the prototype as the cast does.
    test::expect_predicates({
        {I_HasName::getType(), object_with("name", "n"), true},
        {I_HasName::getType(), heir_of(object_with("name", "n")), true},
        {I_HasName::getType(), test::instance_over(JsonFormat::getClass()), true},
        {I_HasName::getType(), test::list_over(JsonFormat::getClass()), true},
        {I_HasName::getType(), heir_of(object_with("doc", "d")), false},
    });
}

TEST(InterfaceCasts, GoOnToAPrototypeUnlessTheyAskAboutTheObjectItself)
{
    // A JsonFormat itself is also Cloneable and Immutable, as the table above expects. Its heir
    // loses these two, which concern the object itself, and keeps the three that are looked up
    // through the prototype.
    EXPECT_EQ(interfaces_of(heir_of(JsonFormat())), "Enum Flags HasName");
    EXPECT_EQ(interfaces_of(heir_of(I_Callable_Generic([] {}))), "HasAnnotations HasCode HasDoc HasName RuntimeOnly");
    // The casts of a class as such ask an instance about its class alone.
    EXPECT_EQ(interfaces_of(heir_of(Signal())), "HasAnnotations");

    // The two casts return different objects: the one for a name gives back the heir, the one for
    // a doc gives the prototype that holds the doc. Code that compares identities after a cast has
    // to allow for this.
    Any const named = heir_of(object_with("name", "n"));
    EXPECT_TRUE(same_object(I_HasName::cast(named), named));
    Any const documented = object_with("doc", "d");
    EXPECT_TRUE(same_object(I_HasDoc::cast(heir_of(documented)), documented));

    // Makes a cycle of two objects, each the prototype of the other. A search that just followed
    // prototypes until none was left would not end here.
    Any const first = plain_object();
    object_of(first)->set_prototype(heir_of(first));
    EXPECT_EQ(interfaces_of(first), "");
    // Breaks the cycle again, so that the two objects no longer refer to each other when the test
    // ends.
    object_of(first)->set_prototype({});
}

TEST(InterfaceCasts, HonourTheClassThatAnInstancePresents)
{
    // This class is abstract and no instance of it is made. Proxy extends no interface itself, so
    // the three expected names can come only from the class that its "__class__" property
    // presents.
    auto const presented =
        class_builder("Presented").abstract().extends<I_Immutable, I_HasDoc, I_Table>().define().unwrap();
    auto const proxy = class_builder("Proxy").properties(property("__class__").value(presented)).define().unwrap();
    EXPECT_EQ(interfaces_of(proxy()), "HasDoc Immutable Table");
}

TEST(InterfaceAccessors, AnswerAnEmptyTextForWhatCannotBeRead)
{
    // A computed text is read through to its value, whereas 7 is not a text and gives an empty
    // name. The cast succeeds in both cases, so the presence of the property decides the cast and
    // its value matters only to the accessor.
    EXPECT_EQ(I_HasName::cast(object_with("name", lazy("late"))).unwrap().name(), "late");
    EXPECT_EQ(I_HasName::cast(object_with("name", 7)).unwrap().name(), "");
    // A text does not cast to I_HasName, so borrow is used to call name() on it past the cast. The
    // temporary lives to the end of the whole expression, which covers the call.
    EXPECT_EQ(borrow<I_HasName>(Any("text"))->name(), "");
    EXPECT_EQ(I_HasDoc::cast(method("f", [] {}).doc("Does nothing.").to_method()).unwrap().doc(), "Does nothing.");
    // The property holds an Error, and the accessor answers an empty text instead of passing the
    // Error on.
    EXPECT_EQ(I_HasDoc::cast(object_with("doc", Error("unreadable"))).unwrap().doc(), "");

    // This object has code but no language, so the name of the language is empty and language()
    // holds no value.
    auto const script = I_HasCode::cast(object_with("code", "1 + 1")).unwrap();
    EXPECT_EQ(script.code(), "1 + 1");
    EXPECT_EQ(script.languageName(), "");
    EXPECT_FALSE(script.language());
}

TEST(InterfaceAccessors, TakeALanguageThatTheUnionOfALanguageAndNoneMatches)
{
    Any const language = find_language("C++").unwrap();
    struct Case {
        Any value;
        bool found;
    };
    // A computed value and a weak reference both lead to the language itself, as the identity
    // check below demands. An heir of the language is refused, unlike an heir of a named object,
    // which does count as HasName.
    for (auto const& [value, found] : {Case{language, true},
                                       {lazy(language), true},
                                       {make_weak_ref(language), true},
                                       {heir_of(language), false},
                                       {Integer(3), false},
                                       {Error("unreadable"), false},
                                       {None(), false}}) {
        // The code has to be there for the cast to I_HasCode; the language is added as a second
        // property and varies by row.
        Any const script = object_with("code", "1 + 1");
        object_of(script)->insert_property_value_unsafe("language", value);
        auto const answer = I_HasCode::cast(script).unwrap().language();
        EXPECT_EQ(answer.has_value(), found) << value;
        // The answer is unwrapped only where a language is expected, as the other rows have
        // nothing to unwrap.
        if (found) {
            EXPECT_TRUE(same_object(answer.unwrap(), language)) << value;
        }
    }
}

TEST(Annotations, OfACallableAndOfAClassAreTheirOwn)
{
    // The same steps run on a callable and on a class, so both must treat empty, repeated and
    // missing keys alike.
    for (Any const& owner : {Any(I_Callable_Generic([] {})), Any(class_builder("Annotated").define())}) {
        auto const annotated = I_HasAnnotations::cast(owner).unwrap();
        // An empty key is dropped and a repeated key replaces its value: after these three calls
        // the map has length 1 and "key" gives 2.
        annotated.setAnnotation("", 0);
        annotated.setAnnotation("key", 1);
        annotated.setAnnotation("key", 2);
        EXPECT_EQ(annotated.annotationValue("key"), 2);
        EXPECT_EQ(object_as<object_value_hash_map>(annotated.annotations()).length(), 1u);
        annotated.removeAnnotation("key");
        // Removing a key that is already gone must do no harm.
        annotated.removeAnnotation("key");
        EXPECT_FALSE(annotated.hasAnnotation("key"));
        EXPECT_FALSE(annotated.annotationValue("key"));
    }
}

TEST(Annotations, OfAnInstanceComeFromItsMembers)
{
    // The lambdas below hold this vector by reference, so it is declared before the class and
    // outlives the calls made through it.
    std::vector<std::string> calls;
    // Some answers are of the wrong type on purpose: hasAnnotation gives 1 instead of a Boolean,
    // and the annotations property gives 0 instead of a map. The accessors are expected to turn
    // them into false and an empty map.
    auto const type =
        class_builder("Tagged")
            .extends<I_HasAnnotations>()
            .override_methods<I_HasAnnotations>(
                method("annotationValue", [](Any const&, String const& name) { return Any(Error(name)); }),
                method("hasAnnotation", [](Any const&, String const&) { return Any(1); }),
                method("removeAnnotation", [&](Any const&, std::string const& name) { calls.push_back("-" + name); }),
                method("setAnnotation",
                       [&](Any const&, std::string const& name, Any const&) { calls.push_back(name); }))
            .override_properties<I_HasAnnotations>(property("annotations", [](Any const&) { return Any(0); }))
            .define()
            .unwrap();
    auto const tagged = I_HasAnnotations::cast(type()).unwrap();

    // The empty key is stopped before it reaches the member, so calls ends up as "a" and "-b" with
    // no entry for this line.
    tagged.setAnnotation("", 1);
    tagged.setAnnotation("a", 1);
    tagged.removeAnnotation("b");
    EXPECT_THAT(calls, testing::ElementsAre("a", "-b"));
    EXPECT_EQ(error_message(tagged.annotationValue("failed")), "failed");
    EXPECT_TRUE(object_as<object_value_hash_map>(tagged.annotations()).is_empty());
    EXPECT_FALSE(tagged.hasAnnotation("a"));

    // A method put into the object takes the place of the one from its class. This one answers a
    // real Boolean, so the question that gave false above now gives true.
    object_of(tagged)->insert_method("hasAnnotation", [](Any const&, String const&) { return true; });
    EXPECT_TRUE(tagged.hasAnnotation("a"));
}

TEST(Annotations, OfAnInstanceAreAnyMapWithTextKeysThatTheGetterOfItsClassGives)
{
    // The const belongs to the handle and not to the map, which is why set can still fill it.
    HashMap<String, Integer> const numbers;
    numbers.set(String("a"), Integer(1)).unwrap();
    HashMap<Integer, Any> const byNumber;
    byNumber.set(Integer(1), 1).unwrap();
    struct Case {
        Any read;
        bool kept;
    };
    // The map with Integer keys holds an entry, so the empty map expected for it shows that it was
    // replaced and not passed on. The computed map must lead to the very same object as numbers.
    for (auto const& [read, kept] : {Case{numbers, true},
                                     {lazy(numbers), true},
                                     {byNumber, false},
                                     {Error("unreadable"), false},
                                     {List<Any>(), false}}) {
        auto const type = class_builder("Annotated").properties(property("annotations").value(read)).define().unwrap();
        // The class does not extend I_HasAnnotations, so the accessor is reached by borrow and not
        // by a cast.
        auto const annotations = borrow<I_HasAnnotations>(type())->annotations();
        if (kept) {
            EXPECT_TRUE(same_object(annotations, numbers)) << read;
        } else {
            EXPECT_TRUE(object_as<object_value_hash_map>(annotations).is_empty()) << read;
        }
    }
}

TEST(StringEnumClass, GivesTheTextOfItsValuesItself)
{
    auto const hue = string_enum_builder("Tint", {"red", "blue"}).unwrap();
    // The method must be defined by the new class itself and not be inherited from a base.
    EXPECT_TRUE(same_object(hue.definingClassOfMethod("toString").unwrap(), hue));
    EXPECT_EQ(call_method(hue.propertyValue("blue").unwrap(), "toString"), String("blue"));
    EXPECT_EQ(String::cast(hue.propertyValue("red").unwrap()).unwrap(), "red");
}

// Identity is compared and not equality, because a copy with the same text or value would pass a
// test for equality.
TEST(Constants, AreNeverCopied)
{
    struct Case {
        char const* what;
        Any answer;
        Any given;
    };
    Any const red = string_enum_builder("Shade", {"red", "blue"}).unwrap().propertyValue("red").unwrap();
    Any const less = Ordering(Ordering::LESS);
    for (auto const& [what, answer, given] : {
             Case{"a text constant's clone", call_method(red, "clone").unwrap(), red},
             {"a text constant's deep clone", call_method(red, "deepClone").unwrap(), red},
             {"a text constant as a text", String::cast(red).unwrap(), red},
             {"an enum value's clone", call_method(less, "clone").unwrap(), less},
             {"an enum value's deep clone", call_method(less, "deepClone").unwrap(), less},
         })
        EXPECT_TRUE(same_object(answer, given)) << what << ": " << answer;
}

TEST(StringEnumLabel, IsTheSecondFieldOfTheConstantAsAText)
{
    // Just "blue" gets a label, "Sky"; "red" has none and is expected to answer its own text.
    auto const hue = string_enum_builder("Hue", {"red", "blue"}).label("blue", "Sky").unwrap();
    auto const pair = class_builder("Pair").fields("_first", "_second").define().unwrap();
    // Not a string enum at all, but an instance with two fields. It shows that the label is read
    // from the second field by position, and that a computed value there is evaluated.
    Any const late = pair();
    late.setFieldValue("_second", lazy(String("second"))).unwrap();
    struct Case {
        Any constant;
        char const* label;
    };
    // The cast is unchecked because the last two rows are no string enums. The plain object has no
    // fields, and its label is empty.
    for (auto const& [constant, label] : {Case{hue.propertyValue("red").unwrap(), "red"},
                                          {hue.propertyValue("blue").unwrap(), "Sky"},
                                          {late, "second"},
                                          {plain_object(), ""}})
        EXPECT_EQ(unchecked_cast<I_StringEnum>(constant).label(), label) << constant;
}

TEST(StringEnumOrder, IsThatOfTheTextsOrElseOfTheObjectIdsBehindComputedValuesAndWeakReferences)
{
    auto const order = [](Any const& a, Any const& b) {
        return Ordering::cast(call_method(a, "__compare__", b)).unwrap().value();
    };
    // One list is made before the constant and one after it, to try ids from different moments.
    // The expected order is worked out from the ids below, so the test does not depend on how they
    // are handed out.
    Any const before = List<Any>();
    auto const hue = string_enum_builder("Hue", {"red", "blue"}).unwrap();
    Any const red = hue.propertyValue("red").unwrap();
    Any const after = List<Any>();
    EXPECT_EQ(order(red, "red"), Ordering::EQUAL);
    // "red" sorts after "blue", whether the other side is a computed text or a constant of the
    // same class.
    EXPECT_EQ(order(red, lazy(String("blue"))), Ordering::GREATER);
    EXPECT_EQ(order(red, hue.propertyValue("blue").unwrap()), Ordering::GREATER);
    for (Any const& other : {before, after}) {
        auto const expected = Ordering::fromSign(object_id(red) - object_id(other)).value();
        // The id that counts is that of the object behind the wrapper, so the three forms of one
        // list must give the same order.
        for (Any const& same : {other, lazy(other), make_weak_ref(other)})
            EXPECT_EQ(order(red, same), expected) << same;
    }
}

TEST(Connectable, CallsOnlyMethodsThatDeclareABoolean)
{
    bool connected = false;
    auto const type =
        class_builder("Socket")
            .extends<I_Connectable>()
            .override_methods<I_Connectable>(method("connect", [&](Any const&) { return connected = true; }),
                                             method("disconnect", [](Any const&) { return true; }))
            .override_properties<I_Connectable>(property("isConnected", [&](Any const&) { return connected; }))
            .define()
            .unwrap();
    auto const socket = I_Connectable::cast(type()).unwrap();
    EXPECT_FALSE(socket.isConnected());
    // The lambda assigns and returns in one expression, so this call both answers true and changes
    // what isConnected reads next.
    EXPECT_EQ(socket.connect(), true);
    EXPECT_TRUE(socket.isConnected());
    EXPECT_FALSE(is<I_Connectable>(heir_of(socket)));

    // The replacement answers an int, so it does not count as the method. The one in the class,
    // which answers true, is not used in its place either: the call ends in an Error that names
    // the class and the method.
    object_of(socket)->insert_method("disconnect", [](Any const&) { return 1; });
    EXPECT_EQ(error_message(socket.disconnect()), "Socket: Method not found: disconnect");
}

TEST(Symbol, FallsBackToUnknownAndToNone)
{
    // The cast is unchecked because a plain object does not extend I_Symbol. A symbol can thus
    // lack every property but the one under test.
    auto const symbol = [](char const* name, Any const& value) {
        return unchecked_cast<I_Symbol>(object_with(name, value));
    };
    // A bare number is read as the number of a kind, here 5 for FUNCTION. The values 16 and -1, a
    // text and a failed computation below give UNKNOWN instead.
    EXPECT_TRUE(symbol("kind", 5).kind() == I_Symbol::Kind::FUNCTION);
    EXPECT_TRUE(symbol("kind", lazy(I_Symbol::Kind(I_Symbol::Kind::TYPE))).kind() == I_Symbol::Kind::TYPE);
    for (Any const& unreadable : {Any(16), Any(-1), Any("CLASS"), lazy(Error("failed"))})
        EXPECT_TRUE(symbol("kind", unreadable).kind() == I_Symbol::Kind::UNKNOWN) << unreadable;
    // The first object lacks the property and the second holds a number in it; both count as
    // having no containing symbol.
    EXPECT_FALSE(symbol("kind", 5).containingSymbol());
    EXPECT_FALSE(symbol("containingSymbol", 5).containingSymbol());

    auto const type = class_builder("Word")
                          .extends<I_Symbol>()
                          .override_properties<I_Symbol>(property("name").value("word"),
                                                         property("kind").value(I_Symbol::Kind(I_Symbol::Kind::LABEL)),
                                                         property("containingSymbol").value({}))
                          .define()
                          .unwrap();
    EXPECT_EQ(symbol("containingSymbol", type()).containingSymbol().unwrap().name(), "word");
    // What the Type of a symbol or none matches: not a value whose prototype is a symbol.
    EXPECT_FALSE(symbol("containingSymbol", heir_of(type())).containingSymbol());
    // The enum of kinds can also be reached by name through a class that extends I_Symbol.
    EXPECT_TRUE(same_object(type.propertyValue("Kind"), I_Symbol::Kind::getClass()));
}

} // namespace
} // namespace zelk
