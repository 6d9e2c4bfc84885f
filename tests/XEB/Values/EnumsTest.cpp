/*
 * Exercises enumerated values and the functions behind their types: start values, refused input,
 * lookup by name, number or locale, and parsing of item lists. The tests build on a three-coloured
 * test type whose items are numbered from 1, so 0 names no item and 4 is the first number past the
 * end. Failures are checked through the error's code or through its first two parameters, which
 * ThrownParameters joins into one comparable text.
 */
#include "XEB/publ/Values/EnumTypes.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "tests/XEB/Values/TestEnumType.h"
#include "tests/XEB/Values/ValueTesting.h"

namespace xeb {
namespace {

using namespace TypeCode;
using test::make_value;
using test::TestEnumType;
using test::thrown_code;
using test::Value;

/// The first two parameters of the `Kind` that `action` throws.
template <class Kind, class Action>
String ThrownParameters(Action action)
{
    try {
        action();
    } catch (Kind const& error) {
        // An empty second parameter still leaves the bar, as in "Not enum8 or enum16|".
        return error.get_Param(1) + "|" + error.get_Param(2);
    }
    // Only a Kind is caught above; an exception of another type leaves this function and fails the
    // test by itself.
    return "nothing thrown";
}

String Joined(smart_ptr<ArrayOfStrings> const& names)
{
    // Ends every name with a semicolon instead of separating them, so an empty list gives "" and a
    // list with one empty name gives ";".
    String joined;
    for (String const& name : *names)
        joined << name << ";";
    return joined;
}

TEST(EnumValues, StartAtTheDefaultItemOfTheirType)
{
    smart_ptr<I_Type_Enumerated> const type = new TestEnumType(UINT8_MAX, "green");
    Value const value = internal::CreateValue_Enum(type, kValueNullable);
    EXPECT_EQ(value->get_String(), "green");
    EXPECT_EQ(value->get_Long(), 2);
    EXPECT_EQ(value->get_TypeString(), "Colour");
    EXPECT_TRUE(value->Clone(false)->get_IsNull());
    EXPECT_TRUE(ConvertValue(*make_value(kLong, true), type)->get_IsNull());

    EXPECT_EQ(ThrownParameters<xFeatureError>([] { internal::CreateValue_Enum(new TestEnumType(1000)); }),
              "Not enum8 or enum16|");
}

TEST(EnumValues, RefuseWhatIsNoItemAndStayAsTheyWere)
{
    // The wide numbers are chosen to hit a real item if they were cut: 257 is 256 + 1, 65537 is
    // 65536 + 1, and 0x1'0000'0001 keeps 1 in its low 32 bits. The range check therefore has to
    // come before any narrowing.
    void (*const refusals[])(I_Value&) = {
        [](I_Value& value) { value.put_Long(4); },
        [](I_Value& value) { value.put_Long(257); },
        [](I_Value& value) { value.put_Long(65537); },
        [](I_Value& value) { value.put_Short(-1); },
        [](I_Value& value) { value.put_Double(1e30); },
        [](I_Value& value) { value.put_String("pink"); },
        [](I_Value& value) { value.put_String("65537"); },
        [](I_Value& value) { value.Assign(*Value(toValue_llong(0x1'0000'0001))); },
    };
    for (uint32_t const code : {kEnum8, kEnum16}) {
        for (auto const refusal : refusals) {
            // Fresh values for every refusal, so that one wrongly accepted input cannot disturb
            // the checks of the next.
            Value const null = make_value(code, true);
            Value const blue = make_value(code, "3");
            EXPECT_EQ(thrown_code<xValueError>([&] { refusal(*null); }), 402697u);
            EXPECT_EQ(thrown_code<xValueError>([&] { refusal(*blue); }), 402697u);
            EXPECT_TRUE(null->get_IsNull());
            EXPECT_EQ(blue->get_String(), "blue");
        }
    }
}

TEST(EnumValues, TakeZeroAsNoItem)
{
    Value const value = make_value(kEnum8, true);
    // Zero is accepted although no item has it: the value is set, not null, and its text is empty.
    value->put_Long(0);
    char buffer[] = "#";
    EXPECT_FALSE(value->get_IsNull());
    EXPECT_EQ(value->get_String(), "");
    // The empty text returns the start of the buffer and writes no terminator, so the "#" stays;
    // callers must go by the returned end.
    EXPECT_EQ(value->get_String(buffer, 1), buffer);
    EXPECT_STREQ(buffer, "#");
}

TEST(EnumTypes, FindItemsByNameNumberAndLocale)
{
    smart_ptr<I_Type_Enumerated> const type = new TestEnumType;
    struct Case {
        char const* text;
        uint16_t item;
        char const* name;
    };
    // Digits find an item by number, so "2" gives "green". The number 0 and the empty text both
    // mean item 0 and come back as they were written.
    for (auto [text, item, name] : {Case{"green", 2, "green"}, {"2", 2, "green"}, {"0", 0, "0"}, {"", 0, ""}}) {
        EXPECT_EQ(GetEnumValueAsInt(text, type), item);
        EXPECT_EQ(String(GetEnumValueAsString(text, type)), name);
    }
    EXPECT_EQ(ConvertEnumValueFrom("de", "Blau", type), "blue");
    EXPECT_EQ(ConvertEnumValueTo("de", "red", type), "Rot");

    // The parameter is the number that was read, not the text: "04x" loses its leading zero and
    // its tail and is reported as 4.
    EXPECT_EQ(ThrownParameters<xValueError>([&] { GetEnumValueAsInt("04x", type); }), "4|Colour");
    EXPECT_EQ(ThrownParameters<xValueError>([&] { ConvertEnumValueFrom("de", "red", type); }), "red|Colour");
    // This error names the type first and the text second, the reverse of the two above.
    EXPECT_EQ(ThrownParameters<xTypeError>([&] { GetEnumValueAsString("65537", type); }), "Colour|65537");
    EXPECT_EQ(thrown_code([&] { GetEnumValueAsString("pink", type); }), 615696u);
}

TEST(EnumTypes, ReadItemListsByLocale)
{
    String const list = "('Red','G:(x)'),'de':('Rot','Grün'), 'fr' : ('Rouge','Vert')";
    // The first list carries no locale of its own and is listed as "en".
    EXPECT_EQ(Joined(EnumType_GetLocales(list)), "en;de;fr;");
    // Colons and brackets within quotes belong to the item, and a locale that is not in the list
    // gives no items instead of an error.
    for (auto [locale, items] : {std::pair{"en", "Red;G:(x);"}, {"de", "Rot;Grün;"}, {"fr", "Rouge;Vert;"}, {"it", ""}})
        EXPECT_EQ(Joined(EnumType_GetLocaleItems(list, locale)), items);

    // The second parameter is the zero-based place where reading stopped: 7 is the quote that
    // opens the unclosed 'Green, and 6 is the colon where a comma or bracket could stand.
    for (auto [malformed, offset] : {std::pair{"", "0|"}, {"('Red','Green)", "7|"}, {"('Red':'Green')", "6|"}}) {
        String const text = malformed;
        EXPECT_EQ(ThrownParameters<xExternalError>([&] { EnumType_GetLocales(text); }), offset);
        EXPECT_EQ(thrown_code([&] { EnumType_GetLocaleItems(text, "en"); }), 345345u);
    }
}

} // namespace
} // namespace xeb
