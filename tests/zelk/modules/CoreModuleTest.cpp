/*
 * Examines the core module "zelk" as scripts meet it: its type constants and values, the factories
 * that build types, the classes added at start-up, and the docs and examples of its members. The
 * small helpers look the module up anew each time and go through its properties or callables by
 * name, so the tests depend on the registered module and not on the C++ functions behind it. Many
 * checks ask for the same object rather than an equal one. The order tests compare a prefix, since
 * further members may follow.
 */
#include "tests/zelk/support/testing.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/List.h"
#include "zelk/core/Computed.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/freeze.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_callable.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Frozen.h"
#include "zelk/types/Importance.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"
#include "zelk/types/Untyped.h"
#include "zelk/types/Void.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Float.h"
#include "zelk/values/Integer.h"

using namespace zelk;
using namespace zelk::test;

namespace {

// Unwrapping relies on the module being registered before a test asks for it.
Module core()
{
    return find_module("zelk").unwrap();
}

// Reads the property's value. A name that is both property and function, such as RangedInteger, is
// reached here as the property and through call() as the function.
Any member(char const* name)
{
    return internal::property_value_of_impl(core(), meta_property_untyped(name));
}

/// Calls the module's function of that name.
Any call(char const* name, std::vector<Any> const& arguments)
{
    // The function's answer comes back as a plain value, even when it is an error, so a test can
    // look at a refusal with error_message or compare it by identity.
    return internal::call_with_values(core().findCallable(name).unwrap(), arguments);
}

// Only for results known to be types: unwrapping fails if a factory answered with an error.
Type type_of(Any const& value)
{
    return Type::cast(value).unwrap();
}

} // namespace

TEST(CoreModule, OffersTheTypeConstantsAndConstantValues)
{
    struct Case {
        char const* name;
        Type const& type;
    };
    for (auto const& [name, type] : {Case{"Any", Any::getType()},
                                     {"Untyped", Untyped::getType()},
                                     {"Void", Void::getType()},
                                     {"Frozen", Frozen::getType()},
                                     {"Cached", Computed_Generic::getCachedType()},
                                     {"Lazy", Computed_Generic::getLazyType()}}) {
        // Identity, not equality: the property has to hand out the very object that getType()
        // gives, and the next line asks that a second read gives it again.
        EXPECT_TRUE(same_object(member(name), type)) << name;
        EXPECT_TRUE(same_object(member(name), member(name))) << name;
        auto const property = property_of(core(), meta_property_untyped(name));
        ASSERT_TRUE(property.has_value()) << name;
        EXPECT_NE(property.unwrap().doc(), String()) << name;
    }
    // The constants must be the shared Boolean objects, so that a script's TRUE and a native true
    // are one object.
    EXPECT_TRUE(same_object(member("TRUE"), Boolean(true)));
    EXPECT_TRUE(same_object(member("FALSE"), Boolean(false)));
    EXPECT_TRUE(is_none(member("NONE")));
    EXPECT_EQ(member("version"), String("0.5"));
    EXPECT_THAT(String::cast(member("doc")).unwrap().toStdString(),
                testing::StartsWith("Core module of Zelk library."));
    // The class is reachable as a property and by findClass under the same name, and both ways
    // must lead to the one class object.
    EXPECT_TRUE(same_object(member("None_"), None::getClass()));
    EXPECT_TRUE(same_object(core().findClass("None_").unwrap(), None::getClass()));

    List<Any> const list;
    // The check before freezing has to come first, because the same list is frozen and matched
    // afterwards. The last check wraps the frozen list in a lazy value, which must match through
    // its content.
    EXPECT_FALSE(Frozen::getType().matches(list));
    internal::freeze_impl(list);
    EXPECT_TRUE(Frozen::getType().matches(list));
    EXPECT_TRUE(Frozen::getType().matches(lazy(list)));
}

TEST(CoreModule, MakesTypesFromPartsLiteralsRangesAndSignatures)
{
    // Each factory as its examples use it.
    Type const either = type_of(call("Union", {I_Cloneable::getClass(), I_Immutable::getClass()}));
    EXPECT_TRUE(either.matches(String("text")));
    EXPECT_FALSE(either.matches(Any()));
    // A union without parts admits nothing, and the factory expresses that as Void instead of
    // refusing the call.
    EXPECT_EQ(type_of(call("Union", {})), Void::getType());
    Type const both = type_of(call("Intersection", {I_Cloneable::getClass(), I_Immutable::getClass()}));
    EXPECT_TRUE(both.isIntersection());
    EXPECT_TRUE(both.matches(String("text")));
    EXPECT_FALSE(both.matches(List<Any>{}));

    Type const one = type_of(call("Literal", {1}));
    EXPECT_TRUE(one.matches(1));
    EXPECT_FALSE(one.matches(2));
    // An error given as an argument is the answer itself, unchanged and not wrapped in a new one.
    // The Union call shows that this also holds when a valid part stands before it.
    Error const failure("earlier");
    EXPECT_TRUE(same_object(call("Literal", {failure}), failure));
    EXPECT_TRUE(same_object(call("Union", {Integer::getClass(), failure}), failure));

    Any const ranged = member("RangedInteger");
    // Property and function are one object here, so calling either builds the same kind of type.
    EXPECT_TRUE(same_object(core().findCallable("RangedInteger").unwrap(), ranged));
    // With the bounds 0 and 2 the value 1 lies inside and 3 outside.
    Type const small = type_of(internal::call_with(ranged, 0, 2));
    EXPECT_TRUE(small.matches(1));
    EXPECT_FALSE(small.matches(3));
    // Bounds that are no integers give an error instead of a type, and its message has to mention
    // the second argument.
    EXPECT_THAT(error_message(internal::call_with(ranged, "low", "high")), testing::HasSubstr("high"));

    // The declared texts differ from the native packs, and stay as written.
    auto const declared = [](char const* name) {
        Any const function = core().findCallable(name).unwrap();
        return internal::object_as<internal::object_value_callable>(function).signature_stored();
    };
    // The two texts differ in their parts: Union also lists Boolean, Float, Integer and String, so
    // plain values may stand for themselves there, whereas Intersection takes only classes,
    // predicates and types.
    EXPECT_EQ(declared("Intersection"), String("( parts...: Class | I_Callable<Boolean> | Type ) -> Type"));
    EXPECT_EQ(declared("Union"),
              String("( parts...: Class | I_Callable<Boolean> | Type | Boolean | Float | Integer | String ) -> Type"));

    struct Case {
        List<Any> parameters;
        char const* name;
    };
    // The return class comes first and the parameters follow as a list. The name puts them in call
    // form, joined by a comma without a space: String with Integer and Float gives
    // "String(Integer,Float)", and an empty list gives "String()".
    for (auto const& [parameters, name] :
         {Case{{Integer::getClass()}, "CallableWith<String(Integer)>"},
          {{Integer::getClass(), Float::getClass()}, "CallableWith<String(Integer,Float)>"},
          {{}, "CallableWith<String()>"}}) {
        Any const made = call("CallableWith", {String::getClass(), parameters});
        // Stops before type_of, whose unwrap would fail on an error, and prints that error
        // instead.
        ASSERT_TRUE(is<Type>(made)) << made;
        EXPECT_EQ(type_of(made).name(), String(name));
    }
    // The first callable takes an Integer and returns a String, as asked. The second has the two
    // the other way round, and the third value cannot be called at all.
    Type const callables = type_of(call("CallableWith", {String::getClass(), List<Any>{Integer::getClass()}}));
    EXPECT_TRUE(callables.matches(I_Callable<String>([](Integer const&) { return String("x"); })));
    EXPECT_FALSE(callables.matches(I_Callable<Integer>([](String const&) { return Integer(1); })));
    EXPECT_FALSE(callables.matches(String("not callable")));
    // The parameter types are an iterable of type parts, which names its instance when refused.
    EXPECT_EQ(error_message(call("CallableWith", {String::getClass(), 5})),
              "Expected argument of type 'I_Iterable<Class | I_Callable<Boolean> | Type | TypeValue | TypeVariable>' "
              "but got '5' instead.\n");
}

TEST(CoreModule, StartUpAddsTheCoreClassesFirstInTheirOrderEachWithItsTypeAsItsMask)
{
    // The sequence is part of the expectation, not only the set of names: a class added or moved
    // within the start-up order has to be added or moved here too.
    std::vector<std::string> const first{
        "I_Cloneable",
        "I_Enum",
        "I_HasAnnotations",
        "I_HasCode",
        "I_HasDoc",
        "I_HasName",
        "I_Immutable",
        "I_Callable",
        "I_Iterable",
        "I_Iterator",
        "I_Language",
        "I_Map",
        "I_MutableMap",
        "I_MutableSequence",
        "I_MutableSet",
        "I_RuntimeOnly",
        "I_Sequence",
        "I_Set",
        "I_Signal",
        "I_Tuple",
        "Importance",
        "JsonFormat",
        "Ordering",
        "BadAlloc",
        "BadArgument",
        "Boolean",
        "Boxed",
        "ByteArray",
        "Class",
        "ConstantCallable",
        "CppCallable",
        "Date",
        "DateTime",
        "Decimal",
        "Error",
        "EvaluationScope",
        "Field",
        "Generator",
        "Generic",
        "HashMap",
        "HashSet",
        "Integer",
        "Int8",
        "Int16",
        "Int32",
        "Int64",
        "SequenceIterator",
        "JsonArray",
        "JsonDocument",
        "JsonObject",
        "CppLanguage",
        "Computed",
        "List",
        "Logger",
        "LogRecord",
        "Module",
        "Multimethod",
        "None",
        "Parameter",
        "Property",
        "Float",
        "RawPointer",
        "Signal",
        "Signature",
        "StopIteration",
        "UnsupportedConversion",
        "String",
        "Time",
        "Tuple",
        "Type",
        "TypeValue",
        "TypeVariable",
        "UInt8",
        "UInt16",
        "UInt32",
        "UInt64",
        "Undefined",
        "WeakRef",
    };
    auto const classes = core().classes();
    auto const names = text_keys_of(classes);
    ASSERT_GE(names.size(), first.size());
    // Only the leading entries are compared, so classes registered later do not disturb the test.
    EXPECT_EQ(std::vector(names.begin(), names.begin() + std::ssize(first)), first);
    // The class entry that the property "None_" makes follows them, before the classes that init handlers describe.
    EXPECT_EQ(names[first.size()], "None_");

    for (auto const& name : first) {
        auto const type = classes.get(String(name)).unwrap();
        // Asks that a mask object is present for every listed class; which one it is gets checked
        // below for a few of them.
        EXPECT_TRUE(internal::object_of(internal::object_as<internal::object_value_class>(type).typemask())) << name;
    }
    // A mask merely equal to the class's type would not do: both must be one object. The generic
    // List stands for the class templates.
    for (auto const& [type, mask] : {std::pair<Class_Generic, Type>{None::getClass(), None::getType()},
                                     {Importance::getClass(), Importance::getType()},
                                     {Boolean::getClass(), Boolean::getType()},
                                     {List_Generic::getClass(), List_Generic::getType()}})
        EXPECT_TRUE(same_object(internal::object_as<internal::object_value_class>(type).typemask(), mask))
            << type.name();
}

TEST(CoreModule, ListsItsMembersInTheOrderOfTheirTableBeforeTheBuiltins)
{
    // Types come first, then the constant values, then the class of None and the version.
    // RangedInteger appears here and among the functions below, as it is both; the remaining
    // factories are functions only.
    std::vector<std::string> const properties{"Any",  "Cached",        "Deferred", "Eager",  "Frozen", "JsonValue",
                                              "Lazy", "RangedInteger", "Untyped",  "Void",   "FALSE",  "NONE",
                                              "TRUE", "UNDEFINED",     "None_",    "version"};
    auto const own = text_keys_of(own_properties_of(core()));
    ASSERT_GE(own.size(), properties.size());
    EXPECT_EQ(std::vector(own.begin(), own.begin() + std::ssize(properties)), properties);

    std::vector<std::string> const functions{"Intersection", "CallableWith", "Literal", "RangedInteger", "Union"};
    auto const callables = text_keys_of(core().callables());
    // Guards the iterator arithmetic of the next line: with fewer callables than expected it would
    // run past the end of the names.
    ASSERT_GE(callables.size(), functions.size());
    EXPECT_EQ(std::vector(callables.begin(), callables.begin() + std::ssize(functions)), functions);
}

TEST(CoreModule, EachMemberCarriesItsDocAndExamples)
{
    // The member that scripts read: the function for the four factories, else the module's property.
    auto const described = [](char const* name) -> Any {
        // RangedInteger is found as a function too, but is left out here so that the doc and
        // examples are read from its property.
        if (auto const function = core().findCallable(name); function && std::string(name) != "RangedInteger")
            return function.unwrap();
        return property_of(core(), meta_property_untyped(name)).unwrap();
    };
    struct Case {
        char const* name;
        char const* doc;
        // Null marks a member that must have no examples at all.
        char const* javascript;
    };
    for (auto const& [name, doc, javascript] : {
             Case{"Any", "Special type indicating an unconstrained type.", "zelk.Any.matches( 1 )"},
             {"Intersection", "Creates intersection of class types.",
              "zelk.Intersection( zelk.I_Cloneable, zelk.I_Immutable )"},
             {"CallableWith", "Creates type for objects that can be invoked with a given set of argument.",
              "zelk.CallableWith( zelk.String, [ zelk.Integer ] )"},
             {"Cached", "Type for values that compute on first access or after invalidate(), caching the result.",
              "zelk.print( zelk.Cached( () => Math.random() ) )"},
             {"Deferred", "Type for values that compute on first access or on destruction, whichever comes first.",
              "zelk.print( zelk.Deferred( () => 1 ) )"},
             {"Eager", "Type for values that compute on every access, without caching.",
              "zelk.print( zelk.Eager( () => 1 ) )"},
             {"Frozen", "Type for frozen values that cannot be modified.", "zelk.Frozen.matches( '123' )"},
             {"JsonValue", "Type for JSON values.", "zelk.JsonValue.matches( 1 )"},
             {"Lazy", "Type for values that compute once on first access, caching the result forever.",
              "zelk.print( zelk.Lazy( () => 1 ) )"},
             {"Literal", "Creates type from a single primitive value.", "zelk.Literal( 1 ).matches( 1 )"},
             {"RangedInteger", "Integer type with specified range.", "zelk.RangedInteger( 0, 2 ).matches( 1 )"},
             {"Union", "Creates union of class types.", "zelk.Union( zelk.I_Cloneable, zelk.I_Immutable )"},
             {"Untyped", "Special type to use with untyped languages.", "zelk.Untyped"},
             {"Void", "Special type for functions that don't return anything.", "zelk.Void"},
             {"FALSE", "Instance of 'Boolean' class with 'FALSE' value.", "zelk.FALSE"},
             {"NONE", "Instance of 'None' class.", "zelk.NONE"},
             {"TRUE", "Instance of 'Boolean' class with 'TRUE' value.", "zelk.TRUE"},
             {"UNDEFINED", "Instance of 'Undefined' class.", "zelk.UNDEFINED"},
             {"None_", "", nullptr},
             {"version", "", nullptr},
         }) {
        Any const member = described(name);
        EXPECT_EQ(I_HasDoc::cast(member).unwrap().doc(), String(doc)) << name;
        // A missing annotation becomes none, so that the absent case can be tested with is_none
        // and a present one still has to prove to be a map.
        Any const examples = I_HasAnnotations::cast(member).unwrap().annotationValue("@examples").unwrap_or(Any());
        if (!javascript) {
            EXPECT_TRUE(is_none(examples)) << name;
            // Nothing is left to compare, and the cast to a map below would fail for none.
            continue;
        }
        ASSERT_TRUE(HashMap_Generic::cast(examples)) << name;
        // The examples are keyed by language; only the JavaScript text is compared.
        EXPECT_EQ(HashMap_Generic::cast(examples).unwrap().get("JavaScript"), String(javascript)) << name;
    }
}

TEST(CoreModule, GivesNoDocToTheClassOfNoneTheVersionOrTheInsertionOfAProperty)
{
    for (char const* name : {"None_", "version"}) {
        auto const property = property_of(core(), meta_property_untyped(name));
        // The property itself has to exist, otherwise a missing member could pass for one without
        // a doc.
        ASSERT_TRUE(property.has_value()) << name;
        EXPECT_EQ(property.unwrap().doc(), String()) << name;
    }
    expect_undocumented(Module::getClass(), {"__insertProperty__"});
}
