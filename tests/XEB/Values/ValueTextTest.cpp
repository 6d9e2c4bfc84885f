/*
 * Checks the text that `Value2StringAlg` writes for a value under different flags. Two tests
 * compare exact texts, for single values and for the nested content of variants and arrays. The
 * third collects the JSON form of many kinds and samples into a file, one line each, and has a
 * Python child process parse it, so that a parser independent of the library judges the syntax.
 */
#include "XEB/publ/Values/ValueText.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "tests/XEB/Values/ValueTesting.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TemporaryFolder.h"

#include <cmath>

namespace xeb {
namespace {

using namespace TypeCode;
using test::make_value;
using test::Value;

/// The four forms, each followed by a space.
String InEveryForm(I_Value const& value)
{
    String forms;
    // Flag 1 adds the type, 2 gives the form for SQL and 4 the one for JSON. Setting all three
    // with 7 still yields JSON, so that bit outranks the others. `Value2StringAlg` appends, which
    // is why one string can gather the forms.
    for (uint16_t const flags : {0, 1, 2, 7}) {
        Value2StringAlg(value.get_Type(), &value, flags, forms);
        forms << " ";
    }
    return forms;
}

TEST(ValueText, WritesEachKindPlainTypedForSqlAndAsJson)
{
    struct Case {
        uint32_t code;
        char const* text;
        char const* forms;
    };
    // The bytes 0A 7A of the binary case become "Cno=" in Base64. JSON has no infinity, so the
    // float ends as null there. The JSON string escapes the double quote, where the other forms
    // escape the single one.
    for (auto [code, text, forms] : {
             Case{kBoolean, "1", "true BOOLEAN'true' BOOLEAN'true' true "},
             {kLong, "5", "5 LONG'5' 5 5 "},
             {kFloat, "inf", "   inf FLOAT'   inf'    inf null "},
             {kMoney, "1.5", "1.5000 MONEY'1.5000' 1.5000 1.5000 "},
             {kObjectPtr, "9", "9 ULONG'9' ULONG'9' 9 "},
             {kDate, "2024-03-05", R"('2024-03-05' DATE'2024-03-05' '2024-03-05' "2024-03-05" )"},
             {kString, R"(a'\")", R"('a\'\\"' 'a\'\\"' 'a\'\\"' "a'\\\"" )"},
             {kEnum8, "red", R"('red' 'red' 'red' "red" )"},
             {kVarBinary, "\nz", R"(X'0A 7A' VARBINARY'0A 7A' VARBINARY'0A 7A' "Cno=" )"},
             {kJSON, "{}", "nullptr nullptr nullptr null "},
         })
        EXPECT_EQ(InEveryForm(*make_value(code, text)), forms);
    EXPECT_EQ(InEveryForm(*make_value(kLong, true)), "NULL NULL NULL null ");
}

TEST(ValueText, WalksIntoVariantsAndArrays)
{
    EXPECT_EQ(InEveryForm(*make_value(kVariant)), "NULL NULL NULL null ");
    // The plain form of a variant names the held type as well, unlike that of a bare long, which
    // is just 5.
    EXPECT_EQ(InEveryForm(*ConvertValue(*make_value(kLong, "5"), kVariant)), "LONG'5' LONG'5' LONG'5' 5 ");

    Value const value = make_value(kArray);
    EXPECT_EQ(InEveryForm(*value), "[] [] ARRAY[] [] ");
    auto const array = query_interface<I_ValueArray>(value);
    array->put_ItemsType(kLong);
    array->put_DimSize(2);
    // Positions count from 1: this fills the first of the two items, and the second stays null.
    array->put_ValueAt(1, make_value(kLong, "1"));
    EXPECT_EQ(InEveryForm(*value), "[1,NULL] [LONG'1',NULL] ARRAY[1,NULL] [1,null] ");
}

TEST(ValueText, JsonFormOfEveryKindIsWhatAJsonParserReads)
{
    // A text sample also tells what a parser must read back; the others need only be JSON.
    struct Sample {
        char16_t const* text;
        bool readsBack;
    };
    Sample const samples[] = {{u"2", false},        {u"-1.5", false},
                              {u"1e300", false},    {u"-1e-300", false},
                              {u"inf", false},      {u"nan", false},
                              {u"red", false},      {u"2024-03-05", false},
                              {u"10:15:59", false}, {u"a\"\\\n\x01\x7f", true},
                              {u"é𐐀 </", true},     {u"\xD800 \xDC00 \xDBFF\xDFFF \xDBFF", true}};
    std::string lines;
    auto const add = [&](I_Value const& value, char16_t const* expected) {
        String json;
        Value2StringAlg(value.get_Type(), &value, 4, json);
        std::u16string_view const units = expected ? expected : u"";
        // The UTF-16 units go out as hex digits in the machine's byte order, and the script
        // decodes them as little-endian. Hex also keeps the line break and the lone surrogates of
        // a sample from disturbing the file's lines.
        std::string_view const bytes(reinterpret_cast<char const*>(units.data()), units.size() * sizeof(char16_t));
        lines += (expected ? test::to_hex(bytes) : "-") + "\t" + std::string(json.bytes("UTF-8")) + "\n";
    };
    for (uint32_t code = 0; code < kStandardCount; ++code) {
        for (bool const nullable : {false, true}) {
            Value const empty = make_value(code, nullable);
            // Some codes yield no value. Arrays are left out because the samples below are put
            // into arrays of their kind.
            if (!empty || code == kArray)
                continue;
            add(*empty, nullptr);
            if (code == kVariant)
                continue; // its text would be its envelope; every kind is wrapped into one below
            for (auto const& [text, readsBack] : samples) {
                Value const value = make_value(code, nullable);
                try {
                    value->put_String(text);
                } catch (xException const&) {
                    continue;
                }
                // A kind may accept a text and yet store it changed; then its JSON need only
                // parse.
                bool const isWholeText =
                    readsBack && value->get_Category() == VALUE_CATEGORY::String && value->get_String() == String(text);
                add(*value, isWholeText ? text : nullptr);
                add(*ConvertValue(*value, kVariant), isWholeText ? text : nullptr);

                Value const array = make_value(kArray);
                auto const items = query_interface<I_ValueArray>(array);
                try {
                    items->put_ItemsType(code);
                } catch (xException const&) {
                    continue; // no array holds this kind
                }
                items->put_DimSize(2);
                items->put_ValueAt(1, value);
                add(*array, nullptr);
            }
        }
    }

    // Python's parser accepts NaN and Infinity by default, so `parse_constant` makes them raise,
    // and `surrogatepass` lets the expected text hold lone surrogates.
    test::TemporaryFolder const folder;
    // Prints each line that is no JSON, or not the text that it stands for.
    char const* const script =
        "import json, sys\n"
        "def refuse(name): raise ValueError(name)\n"
        "for line in open(sys.argv[1], encoding='utf-8'):\n"
        "    expected, text = line.rstrip('\\n').split('\\t', 1)\n"
        "    try: value = json.loads(text, parse_constant=refuse)\n"
        "    except ValueError: print(text); continue\n"
        "    if expected != '-' and value != bytes.fromhex(expected).decode('utf-16-le', 'surrogatepass'): print(text)";
    EXPECT_EQ(test::ChildProcess({test::python(), "-c", script, folder.write("forms.txt", lines)}).finish(), "");
}

} // namespace
} // namespace xeb
