/*
 * Pins what a JSON value may hold and how it gets there: by default, by cast from another value,
 * or read from text. Casts and reads are told apart by object identity as well as by value, since
 * a JSON null is one shared object and not an empty handle. The later tests leave values aside and
 * look at metadata, going from a module or class to a member and from there to its doc or its
 * examples by language.
 */
#include "tests/zelk/support/testing.h"

#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/Property.h"
#include "zelk/collections/HashMap.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/property_access.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/shared_objects.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Integer.h"

#include <cstdint>

namespace zelk {
namespace {

using test::same_object;

// A double has 53 significant bits, so integers up to 2^53 = 9007199254740992 in magnitude convert
// without loss. The next one, 9007199254740993, has no double of its own and would round back to
// 2^53.
constexpr int64_t EXACT = int64_t{1} << 53;

TEST(JsonValue, HoldsTheSharedNoneObjectByDefault)
{
    JsonValue const made;
    EXPECT_EQ(internal::object_of(made), internal::g_value_none);
    EXPECT_EQ(internal::object_of(JsonValue{}), internal::g_value_none);
    EXPECT_TRUE(is_none(made));
    // The other unions still hold nothing by default.
    EXPECT_EQ(internal::object_of(Union<None, Boolean>()), nullptr);
}

TEST(JsonValue, CastTakesIntegersThatADoubleHoldsAsFloats)
{
    struct Case {
        int64_t integer;
        bool matches;
    };
    // The bounds are tried on both sides of zero. INT64_MAX would round up to 2^63, which no
    // int64_t can hold, so the cast has to refuse it too.
    for (auto [integer, matches] :
         {Case{5, true}, {EXACT, true}, {-EXACT, true}, {EXACT + 1, false}, {-EXACT - 1, false}, {INT64_MAX, false}}) {
        auto const cast = JsonValue::cast(Integer(integer));
        // ASSERT and not EXPECT, because the unwrap below needs a cast that succeeded.
        ASSERT_EQ(cast.has_value(), matches) << integer;
        if (matches) {
            EXPECT_EQ(Float::cast(cast.unwrap()).unwrap().value(), static_cast<double>(integer)) << integer;
        }
    }
}

TEST(JsonValue, CastKeepsJsonValuesAndDocumentsAndLooksThroughComputedValuesAndWeakReferences)
{
    JsonArray const array({1., 2.});
    JsonDocument const document(array);
    for (Any const& kept :
         {Any(Boolean(true)), Any(Float(1.5)), Any(String("a")), Any(array), Any(JsonObject()), Any(document)})
        EXPECT_TRUE(same_object(JsonValue::cast(kept).unwrap(), kept)) << kept;
    // A refusal is recognised by its null object. has_value() would not do, as it is false for a
    // JSON null too, which is a cast that succeeded.
    for (Any const& refused : {Any(List<Any>()), Any(HashMap<String, Any>()), Any(ByteArray("a"))})
        EXPECT_FALSE(internal::object_of(JsonValue::cast(refused))) << refused;

    // The computed value is resolved first and its integer then converted, so Integer(3) behind it
    // arrives as the float 3.
    EXPECT_EQ(Float::cast(JsonValue::cast(test::lazy(Integer(3))).unwrap()).unwrap().value(), 3.);
    EXPECT_TRUE(same_object(JsonValue::cast(WeakRef_Generic::createInstance(array)).unwrap(), array));

    // A JSON null is the shared none object, which an option holds as no value.
    Any const none = internal::share(internal::g_value_none);
    // The array is a temporary that nothing else holds, so it dies at the end of this statement
    // and the reference is already empty when the loop casts it.
    Any const dead = WeakRef_Generic::createInstance(JsonArray());
    // Four ways of holding nothing: a handle without an object, the none object, a computed value
    // that gives an empty handle, and a weak reference whose target is gone. Each must end as the
    // same none object.
    for (Any const& null : {Any(), none, test::lazy(Any()), dead}) {
        auto const cast = JsonValue::cast(null);
        EXPECT_TRUE(same_object(cast, none)) << null;
        EXPECT_FALSE(cast.has_value()) << null;
    }
}

TEST(JsonValue, FromStringGivesWhatTheTextHoldsScalarsIncluded)
{
    // Reading null succeeds with the none object, so it can be unwrapped, whereas the unfinished
    // array below is an error.
    EXPECT_TRUE(same_object(JsonValue::fromString("null").unwrap(), None()));
    EXPECT_TRUE(Boolean::cast(JsonValue::fromString("true").unwrap()).unwrap().value());
    EXPECT_EQ(Float::cast(JsonValue::fromString("42").unwrap()).unwrap().value(), 42.);
    EXPECT_EQ(String::cast(JsonValue::fromString("\"a\"").unwrap()).unwrap(), String("a"));
    EXPECT_EQ(JsonArray::cast(JsonValue::fromString("[1, [2]]").unwrap()).unwrap().length(), 2);
    EXPECT_TRUE(JsonValue::fromString("[1,").is_error());

    // A member name read once serves again, escaped or not.
    auto const records =
        JsonArray::cast(JsonValue::fromString(R"([{"a\u0062": 1}, {"ab": 2, "a": 3}])").unwrap()).unwrap();
    auto const second = JsonObject::cast(records.at(1).unwrap()).unwrap();
    EXPECT_EQ(Float::cast(JsonObject::cast(records.at(0).unwrap()).unwrap().get("ab")).unwrap().value(), 1.);
    EXPECT_EQ(Float::cast(second.get("ab")).unwrap().value(), 2.);
    EXPECT_EQ(Float::cast(second.get("a")).unwrap().value(), 3.);
}

TEST(JsonValue, IsAPropertyOfTheCoreModule)
{
    Module const core = get_module(internal::CORE_MODULE).unwrap();
    meta_property_untyped const key("JsonValue");
    // The property's value is the type itself, while the doc checked below belongs to the property
    // and is reached through property_of.
    EXPECT_TRUE(same_object(core.propertyValue(key).unwrap(), JsonValue::getType()));
    EXPECT_EQ(JsonValue::getType().name(), String("JsonValue"));
    EXPECT_EQ(property_of(core, key).unwrap().doc(), String("Type for JSON values."));
}

TEST(JsonClasses, ShowEachMemberWithItsOwnExamples)
{
    struct Case {
        Class_Generic type;
        char const* member;
        bool isProperty;
        char const* language;
        char const* example; ///< none when null
    };
    for (auto const& [type, member, isProperty, language, example] : {
             Case{JsonDocument::getClass(), "fromString", false, "Python", "zelk.JsonDocument.fromString('[]')"},
             {JsonDocument::getClass(), "array", true, "C++", "const JsonDocument doc( JsonArray() );\ndoc.array();"},
             {JsonDocument::getClass(), "array", true, "JavaScript", nullptr},
             {JsonArray::getClass(), "swap", false, "Python", "a = zelk.JsonArray([])\na.swap([1, 2])\nreturn a"},
             {JsonObject::getClass(), "clone", false, "C++", "const JsonObject obj;\nconst auto c = obj.copy();"},
             {JsonObject::getClass(), "get", false, "JavaScript", "zelk.JsonObject.get({'A': true}, 'A')"},
             {JsonObject::getClass(), "keys", true, "Python", "zelk.JsonObject({'A': True}).keys"},
         }) {
        // Properties and methods are looked up in different places; holding either as Any lets the
        // annotation code below serve both.
        Any const found = isProperty ? Any(type.definedProperty(member).unwrap())
                                     : Any(type.definedMethods().get(String(member)).unwrap());
        auto const examples =
            HashMap_Generic::cast(I_HasAnnotations::cast(found).unwrap().annotationValue("@examples").unwrap())
                .unwrap();
        auto const text = examples.get(String(language));
        // unwrap_or turns an absent text into None, so the comparison fails with the member and
        // language printed.
        if (example)
            EXPECT_EQ(text.unwrap_or(None()), String(example)) << member << " " << language;
        else
            EXPECT_TRUE(same_object(text.unwrap(), None())) << member << " " << language << ": " << text.unwrap();
    }
}

TEST(JsonClasses, GiveNoDocToTheirConstructorsConversionsAndComparisons)
{
    for (Class_Generic const& type : {Class_Generic(JsonDocument::getClass()), Class_Generic(JsonArray::getClass()),
                                      Class_Generic(JsonObject::getClass())})
        test::expect_undocumented(type, {"__init__", "__tryFrom__", "__display__", "__compare__"});
    for (Class_Generic const& type : {Class_Generic(JsonArray::getClass()), Class_Generic(JsonObject::getClass())})
        test::expect_undocumented(type, {"__tryConvertTo__"});
}

} // namespace
} // namespace zelk
