/*
 * Covers a nullable value that holds a JSON document as text: what its setters refuse, how other
 * values convert to it, and how items are read and edited by key or by path. A document that was
 * put as text is returned exactly as written, while items read from it and documents that were
 * edited come out compact. Reads of missing items give empty results, and several edits that do
 * not fit the document are ignored without an error.
 */
#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_JSON_null.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <cmath>

namespace xeb {
namespace {

using test::Value;

smart_ptr<Value_JSON_null> JsonOf(char const* text)
{
    auto value = make_smart<Value_JSON_null>();
    value->put_String(text);
    return value;
}

JsonPath Path(std::initializer_list<String> elements)
{
    return new ArrayOfClasses<String>(elements);
}

TEST(JsonValue, EverySetterRefusesWhatIsNoDocument)
{
    Value_JSON_null value;
    // The empty text stands for a value that is still null. It cannot be put, because an empty
    // text is itself refused.
    for (char const* const kept : {"", R"({"a": 1})"}) {
        if (*kept)
            value.put_String(kept);
        // The three calls reach the setters for a String, for narrow characters and for UTF-16.
        for (char const* const text : {"{a:1}", "", "[1,"}) {
            EXPECT_EQ(test::thrown_code<xValueError>([&] { value.put_String(text); }), ErrorCode::kMalformedJson);
            EXPECT_THROW(value.put_String(text, nullptr), xValueError);
            EXPECT_THROW(value.put_String(String(text).c_str(), nullptr), xValueError);
        }
        // A refused text leaves the earlier one untouched, down to the space after its colon.
        EXPECT_EQ(value.get_String(), kept);
        EXPECT_EQ(value.get_IsNull(), *kept == '\0');
    }
    // A null pointer makes the value null, unlike an empty text, which throws.
    value.put_String(static_cast<char16_t const*>(nullptr), nullptr);
    EXPECT_TRUE(value.get_IsNull());
}

TEST(JsonValue, TextsConvertToDocumentsOrToStrings)
{
    // Text that parses is taken as the document itself; other text becomes a JSON string with its
    // quotes escaped.
    for (auto const& [text, document] : {std::pair{"[1, 2]", "[1, 2]"}, {"say \"\u00E9\"", "\"say \\\"\u00E9\\\"\""}}) {
        Value const variant = test::make_value(TypeCode::kVariant);
        variant->Assign(*test::make_value(TypeCode::kString, text));
        for (Value const& source : {test::make_value(TypeCode::kText, text), variant}) {
            Value_JSON_null value;
            value.Assign(*source);
            EXPECT_EQ(value.get_String(), document);
            EXPECT_EQ(ConvertValue(value, TypeCode::kString)->get_String(), document);
        }
    }

    Value_JSON_null value;
    value.Assign(*Value(toValue_long(5)));
    EXPECT_TRUE(value.get_IsNull()) << "numbers do not convert";
}

TEST(JsonValue, ReadsItemsByKeyAndByPath)
{
    auto const value = JsonOf(R"({"a": [10, "x", {"b": null}], "n": 2.5, "t": true, "o": {}})");
    EXPECT_EQ(value->get_JsonValue("a"), R"([10,"x",{"b":null}])");
    // The empty key and the empty path both name the whole document.
    EXPECT_EQ(value->get_JsonValue(""), value->get_JsonValue(JsonPath()));
    EXPECT_EQ(value->get_Value(Path({"a", "0"}))->get_Long(), 10);
    // Objects within an array turn into strings when the array is read as a value, hence the
    // escaped quotes around b; get_JsonValue keeps them as objects.
    EXPECT_EQ(Array2JSON(value->get_Value("a").get()), R"([10,"x","{\"b\":null}"])");
    EXPECT_EQ(value->get_ValueFromArray("a", 1)->get_String(), "x");
    EXPECT_EQ(value->get_ArraySize("a"), 3u);

    using namespace TypeCode;
    // A number is reported as a double even when it is whole, and a missing key as empty.
    for (auto const& [key, type] :
         {std::pair{"a", kArray}, {"n", kDouble}, {"t", kBoolean}, {"o", kJSON}, {"?", kEmpty}})
        EXPECT_EQ(value->get_Type(key), type) << key;
    EXPECT_EQ(value->get_Type(Path({"a", "1"})), kString);
    // A JSON null is present but has no type of its own, and it is reported as a boolean.
    EXPECT_EQ(value->get_Type(Path({"a", "2", "b"})), kBoolean);

    EXPECT_EQ(value->get_JsonValue("?"), "");
    EXPECT_EQ(value->get_Value("?"), nullptr);
    // The array has three items, so index 3 is the first one past its end.
    EXPECT_EQ(value->get_ValueFromArray("a", 3), nullptr);
    EXPECT_EQ(value->get_ArraySize("?"), 0u);
}

TEST(JsonValue, EditsStoreTheCompactDocument)
{
    auto const value = make_smart<Value_JSON_null>();
    // Neither edit creates a document: a null value stays null.
    value->remove_Value("a");
    value->insert_ValueToArray("a", toValue_long(1));
    EXPECT_TRUE(value->get_IsNull());

    // The empty key replaces the whole document, which is what gives the null value an object to
    // edit.
    value->set_Value("", JsonOf(R"({ "a": [] })"), false);
    value->insert_Value("b", toValue_long(2));
    value->insert_ValueToArray("a", toValue_string(u"\u00E9\n"));
    // A path that ends in an index inserts before that item, so 0.5 lands ahead of the string
    // appended above.
    value->insert_Value(Path({"a", "0"}), toValue_double(0.5));
    EXPECT_EQ(value->get_String(), "{\"a\":[0.5,\"\u00E9\\n\"],\"b\":2}");

    // None of these three calls changes anything: b is no array, the document itself is no array,
    // and c does not exist while the last argument is false.
    value->insert_ValueToArray("b", toValue_long(3));
    value->insert_ValueToArray("", toValue_long(3));
    value->set_Value("c", toValue_long(3), false);
    value->remove_Value("a");
    EXPECT_EQ(value->get_String(), R"({"b":2})");

    // The whole document cannot be removed, and the failed call leaves it as it was.
    EXPECT_THROW(value->remove_Value(""), xValueError);
    EXPECT_EQ(value->get_String(), R"({"b":2})");
}

TEST(JsonValue, TakesValuesInTheirJsonForm)
{
    // JSON has no NaN, so it is written as null, like a missing value and a null document. A date
    // has no JSON form either and becomes a string.
    std::pair<Value, char const*> const cases[] = {
        {nullptr, "null"},
        {test::make_value(TypeCode::kJSON), "null"},
        {toValue_double(NAN), "null"},
        {toValue_bool(true), "true"},
        {test::make_value(TypeCode::kDate, "2024-03-05"), R"("2024-03-05")"},
        {JSON2Array("[1, null]", true), "[1,null]"},
    };
    for (auto const& [item, text] : cases) {
        auto const value = JsonOf("{}");
        // The key is not there yet; the true lets set_Value create it.
        value->set_Value("a", item, true);
        EXPECT_EQ(value->get_JsonValue("a"), text);
    }
}

} // namespace
} // namespace xeb
