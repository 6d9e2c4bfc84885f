#include "zelk/brindor/Value.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueCreators.h"
#include "tests/zelk/brindor/brindor_testing.h"
#include "zelk/brindor/kernel_conversions.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/collections/HashSet.h"
#include "zelk/collections/List.h"
#include "zelk/values/ByteArray.h"

using namespace zelk;
using namespace zelk::test;
using testing::StartsWith;

namespace {

brindor::Value kernel(xeb::I_Value* made)
{
    return brindor::Value(xeb::smart_ptr<xeb::I_Value>(made));
}

brindor::Value binary(std::string_view bytes)
{
    auto value = kernel(xeb::CreateValueVarBinary(true));
    EXPECT_TRUE(value.setBytes(ByteArray(bytes)).has_value());
    return value;
}

} // namespace

TEST(Value, AnAbsentKernelValueIsANullBoolean)
{
    brindor::Value const absent(nullptr);
    EXPECT_TRUE(absent.isNull());
    EXPECT_TRUE(absent.isNullable());
    EXPECT_EQ(absent.getValuePtr()->get_Type(), static_cast<uint32_t>(xeb::TypeCode::kBoolean));
    EXPECT_EQ(get(absent, "isNull"), true);
    EXPECT_EQ(get(absent, "category"), constant("VALUE_CATEGORY", "UInteger"));
    EXPECT_EQ(get(absent, "type"), constant("VALUE_TYPE", "Boolean"));
    for (auto const& [name, code] : {std::pair{"JSONB", 41}, {"Compound", 99}, {"UserDefined", 100}}) {
        EXPECT_EQ(Integer::cast(constant("VALUE_TYPE", name)).unwrap().value(), code) << name;
        EXPECT_EQ(Integer::cast(constant("FIELD_TYPE", name)).unwrap().value(), code) << name;
    }
}

TEST(Value, ValuesOverOneKernelValueShareChangesAndClonesDoNot)
{
    xeb::smart_ptr<xeb::I_Value> const shared(xeb::CreateValueLLong(true));
    brindor::Value const one(shared);
    brindor::Value const other(shared);
    one.setLLong(5);
    EXPECT_EQ(other.asLLong(), 5);

    auto const copy = call(one, "clone");
    EXPECT_EQ(call(copy, "compare", one), 0);
    call(copy, "setLLong", 9);
    EXPECT_EQ(one.asLLong(), 5);
    EXPECT_EQ(call(one, "asLLong"), 5);
    EXPECT_EQ(brindor::Value::cast(call(one, "clone", false)).unwrap().getValuePtr()->get_Type(), shared->get_Type());

    call(one, "assign", one);
    EXPECT_EQ(one.asLLong(), 5);
    call(one, "assign", kernel(xeb::toValue_text(xeb::String("42"))));
    EXPECT_EQ(one.asLLong(), 42);
    ASSERT_TRUE(one.setPropertyValue("isNull", true).has_value());
    EXPECT_EQ(get(other, "isNull"), true);
}

TEST(Value, ReadsAndWritesItsBytesTextAndNumbers)
{
    auto const bytes = binary("ABCD");
    EXPECT_EQ(call(bytes, "asBytes"), ByteArray("ABCD"));
    EXPECT_EQ(call(bytes, "asBytes", 0), ByteArray());
    EXPECT_EQ(call(bytes, "asBytes", 2), ByteArray("AB"));
    EXPECT_EQ(get(bytes, "byteLength"), 4);
    ASSERT_TRUE(bytes.setPropertyValue("byteLength", 1000).has_value());
    EXPECT_EQ(get(bytes, "byteLength"), get(bytes, "allocated"));
    EXPECT_EQ(I_Sequence_Generic::cast(call(bytes, "asBytes")).unwrap().length().unwrap(), get(bytes, "allocated"));

    auto const empty = binary("");
    EXPECT_FALSE(empty.isNull());
    EXPECT_EQ(get(empty, "byteLength"), 0);
    EXPECT_EQ(call(empty, "asBytes"), ByteArray());

    auto const number = kernel(xeb::toValue_llong(123));
    EXPECT_THAT(error_message(call_method(number, "setBytes", ByteArray("DEF"))), StartsWith("Non-binary value: "));
    EXPECT_EQ(number.asLLong(), 123);
    call(number, "setString", "200");
    EXPECT_EQ(call(number, "asDouble"), 200.0);
    EXPECT_EQ(text_of(call(number, "asString")), "200");
    EXPECT_EQ(text_of(call(number, "asString", 2)), "20");
    call(number, "setBoolean", true);
    EXPECT_EQ(call(number, "asBoolean"), true);
    call(number, "setDouble", -7.9);
    EXPECT_EQ(call(number, "asLLong"), -7);

    auto const text = kernel(xeb::CreateValueString(true));
    call(text, "setString", u"d\U0001F600f");
    EXPECT_EQ(text_of(call(text, "asString")), "d\xF0\x9F\x98\x80"
                                               "f");
    EXPECT_EQ(get(text, "length"), 4);
    EXPECT_EQ(get(text, "category"), constant("VALUE_CATEGORY", "String"));
    EXPECT_EQ(get(text, "type"), constant("VALUE_TYPE", "String"));
    EXPECT_EQ(text_of(call(text, "typeString")), brindor::String(text.getValuePtr()->get_TypeString()).toStdString());
    EXPECT_FALSE(text_of(call(text, "typeString")).empty());
    EXPECT_EQ(get(text, "compareType"), constant("COMPARE_TYPE", "NatureCompare"));
    ASSERT_TRUE(text.setPropertyValue("compareType", constant("COMPARE_TYPE", "BinaryCompare")).has_value());
    EXPECT_EQ(get(text, "compareType"), constant("COMPARE_TYPE", "BinaryCompare"));
    EXPECT_TRUE(text.setPropertyValue("length", 1).is_error());
    for (int allocated : {1, 0}) {
        ASSERT_TRUE(text.setPropertyValue("allocated", allocated).has_value()) << allocated;
        EXPECT_EQ(text_of(call(text, "asString")), "") << allocated;
        EXPECT_EQ(get(text, "length"), 0) << allocated;
    }
}

TEST(Value, ComparesValuesOfTwoTypesAfterConvertingOne)
{
    auto const one = kernel(xeb::toValue_llong(1));
    struct Case {
        brindor::Value other;
        int sign;
    };
    for (auto const& [other, sign] : {Case{kernel(xeb::toValue_double(1.0)), 0},
                                      {kernel(xeb::toValue_double(1.5)), -1},
                                      {kernel(xeb::toValue_llong(-4)), 1},
                                      {kernel(xeb::toValue_bool(true)), 0},
                                      {kernel(xeb::toValue_text(xeb::String("1"))), 0}}) {
        int64_t const order = Integer::cast(call(one, "compare", other)).unwrap().value();
        EXPECT_EQ((order > 0) - (order < 0), sign) << other.asString().toStdString();
    }
}

TEST(Value, IsMadeByScriptsFromPlainValuesAndGivesThemBack)
{
    auto const make = I_Callable_Generic::cast(module_member("Value")).unwrap();
    for (Any const& plain : {Any(int64_t{INT64_MIN}), Any(2.5), Any(true), Any(u"\U0001F600"), Any("")}) {
        Any const made = make(plain);
        ASSERT_TRUE(brindor::Value::cast(made).has_value()) << error_message(made);
        EXPECT_EQ(call(made, "toScriptValue"), plain);
    }
    Any const absent = make();
    ASSERT_TRUE(brindor::Value::cast(absent).has_value()) << error_message(absent);
    EXPECT_EQ(get(absent, "isNull"), true);
    EXPECT_EQ(get(absent, "type"), constant("VALUE_TYPE", "Boolean"));

    Any const made = make(7);
    EXPECT_TRUE(same_object(make(made), made));
    EXPECT_TRUE(same_object(brindor::Value::tryFrom(made).unwrap(), made));
    EXPECT_THAT(error_message(make(HashSet<Integer>{})), StartsWith("Invalid argument: "));
}
