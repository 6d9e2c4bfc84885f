/*
 * Checks the wrapper around a single kernel value in both directions: what kernel type a script
 * value becomes, and what a script gets back from each kind of kernel value. A Value holds a
 * shared kernel pointer, so two Values over one pointer see each other's changes, while clones,
 * and values read through a pointer to const, are separate. Conversions are reached by tryFrom, by
 * the script constructor, by toScriptValue and by __tryConvertTo__, and the tests compare these
 * paths with one another. The last tests cover the examples attached to members and calls that
 * overlap with a replacement of the kernel value.
 */
#include "zelk/brindor/Value.h"
#include "XEB/publ/Interfaces/I_Database.h"
#include "XEB/publ/Services/FieldFactories.h"
#include "XEB/publ/Values/EnumTypes.h"
#include "XEB/publ/Values/I_ValueVariant.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/Database.h"
#include "zelk/brindor/Field.h"
#include "zelk/brindor/ValueArray.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/callables/Signature.h"
#include "zelk/classes/I_Flags.h"
#include "zelk/classes/I_HasAnnotations.h"
#include "zelk/classes/I_OpenEnum.h"
#include "zelk/collections/HashMap.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/json/JsonArray.h"
#include "zelk/json/JsonDocument.h"
#include "zelk/json/JsonObject.h"
#include "zelk/modules/class_of.h"
#include "zelk/modules/display.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/objects/object_value_enum_value.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/Undefined.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/Date.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Decimal.h"
#include "zelk/values/Time.h"

#include <atomic>
#include <thread>

using namespace zelk;
using namespace zelk::test;

namespace {

// Puts a newly created kernel value into a smart pointer at once, so that the Value shares its
// ownership.
brindor::Value kernel(xeb::I_Value* made)
{
    return brindor::Value(xeb::smart_ptr<xeb::I_Value>(made));
}

brindor::Value binary(std::string_view bytes)
{
    // setBytes is accepted only by a binary value, so the kernel value must be created with that
    // type before the bytes go in. An empty view gives a value that is empty but not null.
    auto value = kernel(xeb::CreateValueVarBinary(true));
    EXPECT_TRUE(value.setBytes(ByteArray(bytes)).has_value());
    return value;
}

} // namespace

TEST(Value, AnAbsentKernelValueIsANullBoolean)
{
    // Even without a kernel value getValuePtr gives something to ask, so the wrapper's members
    // work without a null check by the caller.
    brindor::Value const absent(nullptr);
    EXPECT_TRUE(absent.isNull());
    EXPECT_TRUE(absent.isNullable());
    EXPECT_EQ(absent.getValuePtr()->get_Type(), static_cast<uint32_t>(xeb::TypeCode::kBoolean));
    EXPECT_EQ(get(absent, "isNull"), true);
    EXPECT_EQ(get(absent, "category"), constant("VALUE_CATEGORY", "UInteger"));
    EXPECT_EQ(get(absent, "type"), constant("VALUE_TYPE", "Boolean"));
    // A type must have the same code among the value types and the field types, so that one can
    // stand for the other.
    for (auto const& [name, code] : {std::pair{"JSONB", 41}, {"Compound", 99}, {"UserDefined", 100}}) {
        EXPECT_EQ(Integer::cast(constant("VALUE_TYPE", name)).unwrap().value(), code) << name;
        EXPECT_EQ(Integer::cast(constant("FIELD_TYPE", name)).unwrap().value(), code) << name;
    }
}

TEST(Value, ValuesOverOneKernelValueShareChangesAndClonesDoNot)
{
    xeb::smart_ptr<xeb::I_Value> const shared(xeb::CreateValueLLong(true));
    // Both Values hold the same kernel value, so the 5 written through one is read through the
    // other.
    brindor::Value const one(shared);
    brindor::Value const other(shared);
    one.setLLong(5);
    EXPECT_EQ(other.asLLong(), 5);

    auto const copy = call(one, "clone");
    EXPECT_EQ(call(copy, "compare", one), 0);
    // The clone has its own kernel value: setting it to 9 leaves the original at 5.
    call(copy, "setLLong", 9);
    EXPECT_EQ(one.asLLong(), 5);
    EXPECT_EQ(call(one, "asLLong"), 5);
    EXPECT_EQ(brindor::Value::cast(call(one, "clone", false)).unwrap().getValuePtr()->get_Type(), shared->get_Type());

    // Assigning a value to itself must not clear it before it is read.
    call(one, "assign", one);
    EXPECT_EQ(one.asLLong(), 5);
    // The source is a text, and the number reads as 42 afterwards, so assign converts between
    // types.
    call(one, "assign", kernel(xeb::toValue_text(xeb::String("42"))));
    EXPECT_EQ(one.asLLong(), 42);
    ASSERT_TRUE(one.setPropertyValue("isNull", true).has_value());
    EXPECT_EQ(get(other, "isNull"), true);
}

TEST(Value, ReadsAndWritesItsBytesTextAndNumbers)
{
    auto const bytes = binary("ABCD");
    EXPECT_EQ(call(bytes, "asBytes"), ByteArray("ABCD"));
    // A limit of 0 means no bytes at all; it does not stand for "no limit", which is what leaving
    // the argument out means.
    EXPECT_EQ(call(bytes, "asBytes", 0), ByteArray());
    EXPECT_EQ(call(bytes, "asBytes", 2), ByteArray("AB"));
    EXPECT_EQ(get(bytes, "byteLength"), 4);
    // However much of the 1000 is granted, byteLength, allocated and the number of bytes read must
    // agree, so that no read goes beyond the buffer.
    ASSERT_TRUE(bytes.setPropertyValue("byteLength", 1000).has_value());
    EXPECT_EQ(get(bytes, "byteLength"), get(bytes, "allocated"));
    EXPECT_EQ(I_Sequence_Generic::cast(call(bytes, "asBytes")).unwrap().length().unwrap(), get(bytes, "allocated"));

    auto const empty = binary("");
    // No bytes is a value of its own and differs from null.
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(get(empty, "byteLength"), 0);
    EXPECT_EQ(call(empty, "asBytes"), ByteArray());

    auto const number = kernel(xeb::toValue_llong(123));
    // The refusal names the value in its message and leaves its number untouched, as the next
    // check shows.
    EXPECT_EQ(error_message(call_method(number, "setBytes", ByteArray("DEF"))),
              "Non-binary value: " + display(number).toStdString() + ".");
    EXPECT_EQ(number.asLLong(), 123);
    call(number, "setString", "200");
    EXPECT_EQ(call(number, "asDouble"), 200.0);
    EXPECT_EQ(text_of(call(number, "asString")), "200");
    // The limit counts characters of the converted text, so 200 gives "20".
    EXPECT_EQ(text_of(call(number, "asString", 2)), "20");
    call(number, "setBoolean", true);
    EXPECT_EQ(call(number, "asBoolean"), true);
    // The fraction is cut off toward zero, so -7.9 becomes -7 and not -8.
    call(number, "setDouble", -7.9);
    EXPECT_EQ(call(number, "asLLong"), -7);

    auto const text = kernel(xeb::CreateValueString(true));
    call(text, "setString", u"d\U0001F600f");
    // The literal is split because the compiler would otherwise read the f as one more hexadecimal
    // digit of the escape before it.
    EXPECT_EQ(text_of(call(text, "asString")), "d\xF0\x9F\x98\x80"
                                               "f");
    // Length counts UTF-16 units: the emoji lies outside the basic plane and takes two, so 1 + 2 +
    // 1 = 4, while the same text has six bytes in UTF-8.
    EXPECT_EQ(get(text, "length"), 4);
    EXPECT_EQ(get(text, "category"), constant("VALUE_CATEGORY", "String"));
    EXPECT_EQ(get(text, "type"), constant("VALUE_TYPE", "String"));
    EXPECT_EQ(text_of(call(text, "typeString")), brindor::String(text.getValuePtr()->get_TypeString()).toStdString());
    EXPECT_FALSE(text_of(call(text, "typeString")).empty());
    EXPECT_EQ(get(text, "compareType"), constant("COMPARE_TYPE", "NatureCompare"));
    ASSERT_TRUE(text.setPropertyValue("compareType", constant("COMPARE_TYPE", "BinaryCompare")).has_value());
    EXPECT_EQ(get(text, "compareType"), constant("COMPARE_TYPE", "BinaryCompare"));
    EXPECT_TRUE(text.setPropertyValue("length", 1).is_error());
    // Setting the allocated size discards the text, even for sizes that leave no room for one.
    // Reading afterwards must give an empty text.
    for (int allocated : {1, 0}) {
        ASSERT_TRUE(text.setPropertyValue("allocated", allocated).has_value()) << allocated;
        EXPECT_EQ(text_of(call(text, "asString")), "") << allocated;
        EXPECT_EQ(get(text, "length"), 0) << allocated;
    }
}

TEST(Value, ItsBoxTellsTheLengthOfTheBytesOfTheValueAndWhetherThereAreAny)
{
    using Box = Boxed<xeb::smart_ptr<xeb::I_Value>>;
    struct Case {
        Any box;
        int64_t length;
        bool empty;
    };
    // The length is that of the bytes, so "ABCD" gives 4. A box whose pointer is null answers 0
    // and empty, just like a value without bytes.
    for (auto const& [box, length, empty] : {
             Case{Box(binary("ABCD").getValuePtr()), 4, false},
             {Box(binary("").getValuePtr()), 0, true},
             {Box(xeb::smart_ptr<xeb::I_Value>()), 0, true},
         }) {
        // The box is no collection, so only a handle that takes it for one asks.
        auto const sequence = internal::unchecked_cast<I_Sequence_Generic>(box);
        EXPECT_EQ(sequence.length(), length) << box;
        EXPECT_EQ(sequence.isEmpty(), empty) << box;
    }
}

TEST(Value, ComparesValuesOfTwoTypesAfterConvertingOne)
{
    auto const one = kernel(xeb::toValue_llong(1));
    struct Case {
        brindor::Value other;
        int sign;
    };
    // The other side may be a number of another type, a Boolean or a text: 1 equals 1.0, true and
    // "1". Against 1.5 it must be less, so the fraction may not be dropped by converting to an
    // integer.
    for (auto const& [other, sign] : {Case{kernel(xeb::toValue_double(1.0)), 0},
                                      {kernel(xeb::toValue_double(1.5)), -1},
                                      {kernel(xeb::toValue_llong(-4)), 1},
                                      {kernel(xeb::toValue_bool(true)), 0},
                                      {kernel(xeb::toValue_text(xeb::String("1"))), 0}}) {
        int64_t const order = Integer::cast(call(one, "compare", other)).unwrap().value();
        EXPECT_EQ((order > 0) - (order < 0), sign) << other.asString().toStdString();
    }

    // A pair that neither side converts orders by type code, the same way from either side.
    brindor::Value const day(Date(2024, 2, 29));
    brindor::Value const bytes(ByteArray("AB"));
    // The expected sign is computed from the two type codes, so the test holds whichever of them
    // is larger. The check below makes sure that they differ, as a 0 would make both comparisons
    // meaningless.
    int const byCode =
        (xeb::TypeCode::kDate > xeb::TypeCode::kVarBinary) - (xeb::TypeCode::kDate < xeb::TypeCode::kVarBinary);
    ASSERT_NE(byCode, 0);
    auto const sign_of = [](Any const& order) {
        int64_t const value = Integer::cast(order).unwrap().value();
        return (value > 0) - (value < 0);
    };
    EXPECT_EQ(sign_of(call(day, "compare", bytes)), byCode);
    // Swapping the sides must flip the sign; otherwise sorting such values would depend on the
    // order in which they are compared.
    EXPECT_EQ(sign_of(call(bytes, "compare", day)), -byCode);
}

TEST(Value, IsMadeByScriptsFromPlainValuesAndGivesThemBack)
{
    auto const make = I_Callable_Generic::cast(module_member("Value")).unwrap();
    // The samples include the smallest 64-bit integer, a character beyond 16 bits and the empty
    // text, which must not come back as null.
    for (Any const& plain : {Any(int64_t{INT64_MIN}), Any(2.5), Any(true), Any(u"\U0001F600"), Any("")}) {
        Any const made = make(plain);
        ASSERT_TRUE(brindor::Value::cast(made).has_value()) << error_message(made);
        EXPECT_EQ(call(made, "toScriptValue"), plain);
    }
    // Without an argument a script gets the same null Boolean that a null pointer gives in C++.
    Any const absent = make();
    ASSERT_TRUE(brindor::Value::cast(absent).has_value()) << error_message(absent);
    EXPECT_EQ(get(absent, "isNull"), true);
    EXPECT_EQ(get(absent, "type"), constant("VALUE_TYPE", "Boolean"));

    Any const made = make(7);
    // Making a Value from a Value adds no second wrapper; both the constructor and tryFrom answer
    // the object itself.
    EXPECT_TRUE(same_object(make(made), made));
    EXPECT_TRUE(same_object(brindor::Value::tryFrom(made).unwrap(), made));
    // What has no kernel form is refused, uncoerced: a callable is no Boolean.
    Any const callable = module_member("Value");
    EXPECT_EQ(error_message(make(HashSet<Integer>{})), "Invalid argument: <HashSet<Integer> {}>.");
    EXPECT_EQ(error_message(make(callable)), "Invalid argument: " + display(callable).toStdString() + ".");

    // The declared type of the argument says what makes a Value, and coerces nothing: a list of integers is no list of
    // JSON items, and becomes an array all the same.
    auto const init = Class_Generic(brindor::Value::getClass()).definedMethods().get(String("__init__")).unwrap();
    EXPECT_THAT(I_Callable_Generic::cast(init).unwrap().signature().toString().toStdString(),
                testing::HasSubstr("JsonDocument"));
    EXPECT_TRUE(brindor::ValueArray::cast(make(List<Integer>{1, 2})).has_value());
}

namespace {

uint32_t type_code(Any const& made)
{
    // Takes an Any so that it works for results of script calls as well. The argument must be a
    // Value, since the cast is unwrapped without a check.
    return brindor::Value::cast(made).unwrap().getValuePtr()->get_Type();
}

} // namespace

TEST(Value, MakesAKernelValueOfEachScriptTypeAndGivesItBack)
{
    namespace TypeCode = xeb::TypeCode;
    HashMap<String, Any> const map;
    map.set(String("A"), 123).unwrap();
    struct Case {
        Any script;
        uint32_t type;
        Any back;
    };
    Date const leapDay(2024, 2, 29);
    // The third column is what comes back, which is not always what went in. A time keeps its
    // milliseconds and loses the rest, so 999'999'999 nanoseconds return as 999'000'000. A whole
    // Decimal such as 123 becomes an integer, but 12.50 and the 19-digit one travel as text, the
    // latter although it would fit into 64 bits. The bytes with a zero inside are given with their
    // length, as a plain literal would end at the zero.
    for (auto const& [script, type, back] : {
             Case{Any(), TypeCode::kBoolean, Any()},
             {None(), TypeCode::kBoolean, Any()},
             {Any(true), TypeCode::kBoolean, Any(true)},
             {Any(int64_t{INT64_MIN}), TypeCode::kLLong, Any(int64_t{INT64_MIN})},
             {Any(uint64_t{UINT64_MAX}), TypeCode::kULLong, Any(uint64_t{UINT64_MAX})},
             // An unsigned integer is an ULLong from the first number that is not a shared small integer on.
             {Any(uint64_t{256}), TypeCode::kULLong, Any(uint64_t{256})},
             {Any(uint64_t{255}), TypeCode::kLLong, Any(255)},
             {Any(int64_t{256}), TypeCode::kLLong, Any(256)},
             {Any(-1), TypeCode::kLLong, Any(-1)},
             {Any(1.5), TypeCode::kDouble, Any(1.5)},
             {Any(""), TypeCode::kString, Any("")},
             {Any(u"d\U0001F600"), TypeCode::kString, Any(u"d\U0001F600")},
             {ByteArray(), TypeCode::kVarBinary, ByteArray()},
             {ByteArray(std::string_view("a\0b", 3)), TypeCode::kVarBinary, ByteArray(std::string_view("a\0b", 3))},
             {leapDay, TypeCode::kDate, leapDay},
             {Time(13, 45, 30, 999'999'999), TypeCode::kTime, Time(13, 45, 30, 999'000'000)},
             {DateTime(leapDay, Time(10, 20, 30, 250'000'000)), TypeCode::kDateTime,
              DateTime(leapDay, Time(10, 20, 30, 250'000'000))},
             {Decimal(123), TypeCode::kLLong, Any(123)},
             {Decimal::fromString("12.50").unwrap(), TypeCode::kString, Any("12.5")},
             {Decimal::fromString("1234567890123456789").unwrap(), TypeCode::kString, Any("1234567890123456789")},
         }) {
        auto const made = brindor::Value::tryFrom(script);
        ASSERT_TRUE(made.has_value()) << script;
        EXPECT_EQ(made.unwrap().getValuePtr()->get_Type(), static_cast<uint32_t>(type)) << script;
        // Null is kept for None alone: the empty text and the empty bytes in the table must not
        // count as null.
        EXPECT_EQ(made.unwrap().isNull(), is_none(script)) << script;
        EXPECT_EQ(made.unwrap().toScriptValue(), back) << script;
    }

    // JSON goes in as its text, and comes back parsed.
    Any const json = brindor::Value::tryFrom(map).unwrap();
    EXPECT_EQ(type_code(json), static_cast<uint32_t>(TypeCode::kJSON));
    // Both sides are written with the same indentation argument, so equal text means equal
    // content.
    EXPECT_EQ(text_of(call(json, "asString")), JsonObject::tryFrom(map).unwrap().unwrap().toString(0).toStdString());
    Any const object = call(json, "toScriptValue");
    ASSERT_TRUE(JsonObject::cast(object).has_value()) << object;
    EXPECT_EQ(JsonObject::cast(object).unwrap().toString(0), JsonObject::tryFrom(map).unwrap().unwrap().toString(0));
    EXPECT_EQ(type_code(brindor::Value::tryFrom(JsonArray::fromString("[1, 2]").unwrap()).unwrap()),
              static_cast<uint32_t>(TypeCode::kJSON));

    // Native constructors: a text literal is a String, never bytes; the width of an integer decides its sign.
    EXPECT_EQ(type_code(brindor::Value("abc")), static_cast<uint32_t>(TypeCode::kString));
    EXPECT_EQ(brindor::Value(u"d\U0001F600").toScriptValue(), Any(u"d\U0001F600"));
    // size_t is unsigned and gives an ULLong, while the plain literal 5 is a signed int and gives
    // an LLong.
    EXPECT_EQ(type_code(brindor::Value(size_t{5})), static_cast<uint32_t>(TypeCode::kULLong));
    EXPECT_EQ(type_code(brindor::Value(5)), static_cast<uint32_t>(TypeCode::kLLong));
    EXPECT_EQ(type_code(brindor::Value(true)), static_cast<uint32_t>(TypeCode::kBoolean));

    // A set and the undefined value have no kernel form. tryFrom then gives no value, and does not
    // fall back to a null one.
    for (Any const& none : {Any(HashSet<Integer>{}), Any(Undefined())})
        EXPECT_FALSE(brindor::Value::tryFrom(none).has_value()) << none;
}

TEST(Value, MakesAKernelValueOfWhatAnInstanceOfAMarkedClassCoercesTo)
{
    // An instance of a class that answers `answer` when asked for the class `to`, and refuses every other class.
    auto const probe = [](Class_Generic const& to, Any const& answer, bool marked) {
        class_builder type("Probe");
        type.methods(method("__tryConvertTo__", [to, answer](Any const&, Class_Generic const& asked) -> Result<Any> {
            if (is_same(asked, to))
                return answer;
            // This answer means that the class does not offer the conversion, which differs from
            // an Error in a conversion that was tried.
            return UnsupportedConversion();
        }));
        auto const made = type.define().unwrap();
        // The flag is set on the class before its instance is made. It marks the instances as
        // convertible to scalars, and tryFrom relies on it.
        if (marked)
            internal::object_as<internal::object_value_class>(made).set_cast_mask_flag(
                internal::enum_set<internal::CastBit>{internal::CastBit::ScalarCoercible}.bits());
        return made();
    };
    namespace TypeCode = xeb::TypeCode;
    struct Case {
        Any instance;
        uint32_t type;
        Any back;
    };
    // The first four probes give the kernel type that matches the class they answer for. The one
    // that answers only for Date becomes a Boolean true, not a date.
    for (auto const& [instance, type, back] : {
             Case{probe(Float::getClass(), 2.5, true), TypeCode::kDouble, Any(2.5)},
             {probe(Integer::getClass(), 7, true), TypeCode::kLLong, Any(7)},
             {probe(String::getClass(), "seven", true), TypeCode::kString, Any("seven")},
             {probe(ByteArray::getClass(), ByteArray("7"), true), TypeCode::kVarBinary, ByteArray("7")},
             {probe(Date::getClass(), Date(2024, 2, 29), true), TypeCode::kBoolean, Any(true)},
         }) {
        auto const made = brindor::Value::tryFrom(instance);
        ASSERT_TRUE(made.has_value()) << type;
        EXPECT_EQ(type_code(made.unwrap()), type);
        EXPECT_EQ(made.unwrap().toScriptValue(), back) << type;
    }
    // This probe would answer 7 for Integer, but its class is not marked, so tryFrom refuses it.
    EXPECT_FALSE(brindor::Value::tryFrom(probe(Integer::getClass(), 7, false)).has_value());
}

TEST(Value, GivesScriptsTheValueOfEachKernelCategory)
{
    // Takes over the created value and fills it from text, which the kernel reads according to the
    // value's own type: "12.25" becomes an amount in a Money value.
    auto const with_text = [](xeb::I_Value* made, char const* text) {
        xeb::smart_ptr<xeb::I_Value> value(made);
        value->put_String(xeb::String(text));
        return value;
    };
    // Uses the static form of toScriptValue, which works on a kernel pointer directly and needs no
    // Value object.
    auto const of = [](xeb::smart_ptr<xeb::I_Value> value) { return brindor::Value::toScriptValue(std::move(value)); };

    // A missing kernel value and a null one look the same to a script.
    EXPECT_TRUE(is_none(of(nullptr)));
    EXPECT_TRUE(is_none(of(xeb::CreateValueLLong(true))));
    EXPECT_EQ(of(xeb::toValue_byte(200)), 200);
    EXPECT_EQ(of(xeb::toValue_bool(true)), true);
    EXPECT_EQ(of(with_text(xeb::CreateValueMoney(true), "12.25")), 12.25);
    EXPECT_TRUE(JsonArray::cast(of(with_text(xeb::CreateValueJSON(true), "[1, 2]"))).has_value());
    EXPECT_TRUE(JsonObject::cast(of(with_text(xeb::CreateValueJSON(true), "{\"a\": 1}"))).has_value());
    // JSON comes back parsed only when it is an array or an object; a bare 5 stays the text "5".
    // In the next line the type decides: a String is not parsed, although its text would be valid
    // JSON.
    EXPECT_EQ(of(with_text(xeb::CreateValueJSON(true), "5")), Any("5"));
    EXPECT_EQ(of(xeb::toValue_text(xeb::String("[1, 2]"))), Any("[1, 2]"));
    // Created as not nullable, the value has no bytes but is not null, so the script gets empty
    // bytes instead of None.
    EXPECT_EQ(of(xeb::CreateValueVarBinary(false)), ByteArray());

    xeb::smart_ptr<xeb::I_Value> const variant(xeb::CreateValueVariant(true));
    EXPECT_TRUE(is_none(of(variant)));
    // The inner value is set through another interface of the same object, hence the query. The
    // script then gets the inner 7, not the variant around it.
    xeb::query_interface<xeb::I_ValueVariant>(variant)->put_VariantValue(xeb::toValue_llong(7));
    EXPECT_EQ(of(variant), 7);

    // An array stays a Value over the kernel value; read from a field, over a copy of it.
    xeb::smart_ptr<xeb::I_Value> const array(xeb::CreateValueArray(true));
    EXPECT_TRUE(is_none(of(array)));
    // A new nullable array is null and gives None; clearing the flag turns it into an array
    // without items.
    array->put_IsNull(false);
    EXPECT_EQ(brindor::ValueArray::cast(of(array)).unwrap().getValuePtr(), array);
    // The pointer to const picks the copying form, so a script cannot change a value that belongs
    // to a field by changing what it read.
    Any const copy = brindor::Value::toScriptValue(xeb::smart_ptr<xeb::I_Value const>(array));
    EXPECT_NE(brindor::ValueArray::cast(copy).unwrap().getValuePtr(), array);
}

TEST(Value, GivesAnEnumeratedItemAsAnEnumValueOfNoClass)
{
    Any const db = database_in_memory();
    // The enumerated type, the table and the field are built with kernel calls on the database
    // behind the script object, so both work on the same data.
    auto const kernelDb = brindor::Database::cast(db).unwrap().getDatabasePtr();
    xeb::smart_ptr<xeb::ArrayOfStrings> const items(new xeb::ArrayOfStrings({"Red", "Grün"}));
    auto const colour = xeb::CreateEnumType(kernelDb, "colour", items, UINT8_MAX);
    auto const table = kernelDb->CreateTable("t");
    auto const field = xeb::CreateEnumField(table, "c", colour, xeb::FieldFlags::kNullable);
    table->AddRecord();
    // The field is set by the label; the stored number is the label's position in the list,
    // counted from 1, so "Grün" reads back as 2.
    field->put_Value(xeb::toValue_text("Grün"));

    // Wraps the kernel field for this one call, so that the value is read by the same path that
    // scripts use.
    Any const item = call(brindor::Field(field), "value");
    ASSERT_TRUE(I_Enum::cast(item).has_value()) << item;
    EXPECT_EQ(item, 2);
    EXPECT_EQ(I_Enum::cast(item).unwrap().name(), u"Grün");
    EXPECT_EQ(internal::object_value_enum_value::of(item)->label(), u"Grün");
    EXPECT_EQ(display(item), u"Grün");
    // Nothing reads a class that it has not: it is an Integer to every member lookup and cast.
    EXPECT_TRUE(is_same(class_of(item), Integer::getClass()));
    EXPECT_FALSE(I_Flags::cast(item).has_value());
    EXPECT_FALSE(I_OpenEnum::cast(item).has_value());
    // Arithmetic uses the number alone: 2 + 1 gives 3.
    EXPECT_EQ(call(item, "__add__", 1), 3);
    // The way back drops the label: the item is stored as an integer, not as an enumerated value.
    EXPECT_EQ(type_code(brindor::Value::tryFrom(item).unwrap()), static_cast<uint32_t>(xeb::TypeCode::kLLong));

    // A null item has neither number nor label, so the script gets None and not an enum value of
    // 0.
    field->put_IsNull(true);
    EXPECT_TRUE(is_none(call(brindor::Field(field), "value")));
}

TEST(Value, ConvertsToTheClassesThatScriptsAskFor)
{
    // Calls the conversion method directly, so that a refusal stays visible. The answer is the
    // converted value, an UnsupportedConversion for a class the value does not serve, or an Error
    // when its text cannot be read as that class.
    auto const to = [](Any const& value, Class_Generic const& type) {
        return call_method(value, "__tryConvertTo__", type);
    };
    brindor::Value const number(int64_t{123});
    EXPECT_EQ(to(number, String::getClass()), String("123"));
    EXPECT_EQ(to(number, Integer::getClass()), 123);
    EXPECT_EQ(to(number, Float::getClass()), 123.0);
    EXPECT_EQ(to(number, Boolean::getClass()), number.asBoolean());
    EXPECT_EQ(to(number, Decimal::getClass()), Decimal(123));
    EXPECT_TRUE(UnsupportedConversion::cast(to(number, List_Generic::getClass())).has_value());

    // The largest unsigned number does not fit into a signed 64-bit integer; converted as a signed
    // one it would come out as -1.
    brindor::Value const largest(uint64_t{UINT64_MAX});
    EXPECT_EQ(to(largest, Integer::getClass()), Any(uint64_t{UINT64_MAX}));
    EXPECT_EQ(to(largest, Decimal::getClass()), Decimal(uint64_t{UINT64_MAX}));

    Date const leapDay(2024, 2, 29);
    brindor::Value const moment(DateTime(leapDay, Time(10, 20, 30, 250'000'000)));
    // A date and time gives up either of its parts. The reverse is refused, since a date alone
    // does not say what time is meant.
    EXPECT_EQ(to(moment, Date::getClass()), leapDay);
    EXPECT_EQ(to(moment, Time::getClass()), Time(10, 20, 30, 250'000'000));
    EXPECT_TRUE(UnsupportedConversion::cast(to(brindor::Value(leapDay), DateTime::getClass())).has_value());

    // A text of ten characters or fewer is read as a date or a time, a longer one as a date and time.
    EXPECT_EQ(to(brindor::Value(String("2024-02-29")), Date::getClass()), leapDay);
    EXPECT_EQ(to(brindor::Value(String("2024-02-29 10:20:30.250")), Date::getClass()), leapDay);
    EXPECT_EQ(to(brindor::Value(String("2024-02-29 10:20:30.250")), DateTime::getClass()),
              DateTime(leapDay, Time(10, 20, 30, 250'000'000)));
    EXPECT_EQ(to(brindor::Value(String("10:20:30")), Time::getClass()), Time(10, 20, 30));
    EXPECT_EQ(to(brindor::Value(String("2024-02-29 10:20:30.250")), Time::getClass()), Time(10, 20, 30, 250'000'000));
    // A hundred digits are neither a date nor a time. The check demands only that the answer is
    // not None, which would look like a null value.
    for (Class_Generic const& type :
         {Class_Generic(Date::getClass()), Class_Generic(DateTime::getClass()), Class_Generic(Time::getClass())})
        EXPECT_FALSE(is_none(to(brindor::Value(String(std::string(100, '7'))), type)));
    EXPECT_TRUE(UnsupportedConversion::cast(to(number, Date::getClass())).has_value());

    // A Value passes for an Integer or a String argument.
    EXPECT_EQ(Integer::getClass().coerce(number).unwrap(), 123);
    EXPECT_EQ(String::getClass().coerce(number).unwrap(), String("123"));

    auto const array = brindor::ValueArray::tryFrom(List<Any>{Any(1), Any("x")}).unwrap();
    // The array is converted item by item, while the text further down is parsed as JSON. A text
    // that holds an object must fail when an array is asked for.
    auto const json = JsonArray::cast(to(array, JsonArray::getClass()));
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(json.unwrap().toString(0), JsonArray::fromString("[1, \"x\"]").unwrap().toString(0));
    auto const parsed = JsonArray::cast(to(brindor::Value(String("[1]")), JsonArray::getClass()));
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed.unwrap().toString(0), JsonArray::fromString("[1]").unwrap().toString(0));
    EXPECT_TRUE(to(brindor::Value(String("{}")), JsonArray::getClass()).is_error());

    EXPECT_EQ(to(brindor::Value(ByteArray("AB")), ByteArray::getClass()), ByteArray("AB"));
    EXPECT_EQ(to(brindor::Value(2.5), Decimal::getClass()), Decimal(2.5));
    EXPECT_EQ(to(brindor::Value(String("12.50")), Decimal::getClass()), Decimal::fromString("12.5").unwrap());
    // A text may be a number, so the conversion is tried and fails with an Error. A date never is
    // one, so the next line expects the conversion to be unsupported.
    EXPECT_TRUE(to(brindor::Value(String("twelve")), Decimal::getClass()).is_error());
    EXPECT_TRUE(UnsupportedConversion::cast(to(brindor::Value(leapDay), Decimal::getClass())).has_value());
    auto const object = JsonObject::cast(to(brindor::Value(String("{\"a\": 1}")), JsonObject::getClass()));
    ASSERT_TRUE(object.has_value());
    EXPECT_EQ(object.unwrap().toString(0), JsonObject::fromString("{\"a\": 1}").unwrap().toString(0));
    // An array and a text with the same content must lead to the same document.
    for (Any const& source : {Any(array), Any(brindor::Value(String("[1, \"x\"]")))}) {
        auto const document = JsonDocument::cast(to(source, JsonDocument::getClass()));
        ASSERT_TRUE(document.has_value()) << source;
        EXPECT_EQ(document.unwrap().toString(0), json.unwrap().toString(0)) << source;
    }
}

TEST(Value, DisplaysItsTypeAndTextAndComparesWithScriptValues)
{
    brindor::Value const number(int64_t{123});
    // The display is the type's name, a colon and the value as text. The expected name is fetched
    // with an explicit locale, so the display must match the US English one.
    EXPECT_EQ(text_of(call(number, "__display__")), number.typeString("en_US").toStdString() + ": 123");
    brindor::Value const absent(nullptr);
    EXPECT_EQ(text_of(call(absent, "__display__")),
              absent.typeString().toStdString() + ": " + absent.asString().toStdString());

    brindor::Value const five(int64_t{5});
    struct Case {
        Any other;
        Ordering::Value order;
    };
    // Plain script values and Values are both accepted on the other side. 4.5 keeps its fraction
    // and is less than 5, and true, which equalled 1 in the comparisons above, is less as well.
    for (auto const& [other, order] : {Case{Any(5), Ordering::EQUAL},
                                       {Any(6), Ordering::LESS},
                                       {Any(4.5), Ordering::GREATER},
                                       {brindor::Value(5.0), Ordering::EQUAL},
                                       {brindor::Value(true), Ordering::GREATER}})
        EXPECT_EQ(call(five, "__compare__", other), Ordering(order)) << other;
}

TEST(Value, DescribesEachMemberWithAnExampleInEachLanguage)
{
    auto const type = Class_Generic(brindor::Value::getClass());
    auto const methods = type.definedMethods();
    // The count is fixed on purpose of the loop below: a method that is added or removed must
    // change it here, and a new one needs an example in the three languages.
    EXPECT_EQ(methods.length(), 20);
    // Reads the examples attached to a member, keyed by language. A member without them makes
    // unwrap fail, which ends the test.
    auto const examples_of = [](Any const& member) {
        return HashMap_Generic::cast(I_HasAnnotations::cast(member).unwrap().annotationValue("@examples").unwrap())
            .unwrap();
    };
    for (Any const& name : methods.keys().unwrap()) {
        auto const examples = examples_of(methods.get(String::cast(name).unwrap()).unwrap());
        for (char const* language : {"C++", "JavaScript", "Python"})
            EXPECT_TRUE(examples.get(language).has_value()) << name << " " << language;
    }
    for (char const* name : {"allocated", "byteLength", "category", "compareType", "isNullable", "isNull", "length",
                             "maxChars", "storageSize", "type"}) {
        auto const property = type.definedProperty(name);
        ASSERT_TRUE(property.has_value()) << name;
        // The property examples follow one pattern, with the member's name in place of the braces,
        // such as brindor.Value(123).isNull for isNull.
        EXPECT_EQ(examples_of(property.unwrap()).get("Python").unwrap(), String("brindor.Value(123).{}").arg(name));
    }
    // A setter's example needs a variable that outlives the call, so it takes several lines, and
    // the two script versions end with v to show the result. A reader such as asDouble fits on one
    // line. The literal follows the language: true in JavaScript, True in Python.
    auto const setter = examples_of(methods.get(String("setBoolean")).unwrap());
    EXPECT_EQ(setter.get("C++").unwrap(), String("const Value v(123);\nv.setBoolean(true);"));
    EXPECT_EQ(setter.get("JavaScript").unwrap(), String("v = brindor.Value(123)\nv.setBoolean(true)\nv"));
    EXPECT_EQ(setter.get("Python").unwrap(), String("v = brindor.Value(123)\nv.setBoolean(True)\nreturn v"));
    EXPECT_EQ(examples_of(methods.get(String("asDouble")).unwrap()).get("C++").unwrap(),
              String("Value(123).asDouble();"));
}

TEST(Value, KeepsItsKernelValueForACallWhileAnotherThreadReassignsItsBox)
{
    brindor::Value const value(String("first"));
    // The Value keeps its kernel pointer in a box in its field _value. This handle refers to that
    // same box, so the writer changes the pointer under the Value that the main thread is using.
    auto const box = brindor::Value::Box::cast(value.fieldValue("_value").unwrap()).unwrap();
    // Atomic, because one thread writes it while the other polls it without a lock.
    std::atomic<bool> done = false;
    std::thread writer([&] {
        // Each replaced value loses its last reference to the box.
        for (int round = 0; round < 2000; ++round) {
            brindor::Value::Box const fresh(
                xeb::smart_ptr<xeb::I_Value>(xeb::toValue_text(xeb::String(round % 2 ? "odd" : "even"))));
            // Replacing the content drops the box's reference to the previous kernel value. A
            // reader that had merely borrowed the pointer could then be working on a destroyed
            // object, so a call must hold a reference of its own until it ends.
            EXPECT_TRUE(box.assignFrom(fresh).has_value());
        }
        done = true;
    });
    while (!done) {
        // A call may see the value from before or after a replacement, but never a mixture, so the
        // text must be one of the three complete ones.
        std::string const text = text_of(call(value, "asString"));
        EXPECT_TRUE(text == "first" || text == "odd" || text == "even") << text;
        // This is a separate call and may meet another value than asString did. It is therefore
        // checked against the lengths of the three texts, 3, 4 and 5, and not against the text
        // just read.
        Any const length = get(value, "length");
        EXPECT_TRUE(length == 3 || length == 4 || length == 5) << length;
        EXPECT_FALSE(call_method(value, "__display__").is_error());
    }
    // The thread uses box and done by reference, so it must have ended before they go out of
    // scope. Destroying a thread that was not joined would also end the program.
    writer.join();
}
