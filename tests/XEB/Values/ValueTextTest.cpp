#include "XEB/publ/Values/ValueText.h"
#include "XEB/publ/Values/I_ValueArray.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "tests/XEB/Values/ValueTesting.h"

namespace xeb {
namespace {

using namespace TypeCode;
using test::make_value;
using test::Value;

/// The four forms, each followed by a space.
String InEveryForm(I_Value const& value)
{
    String forms;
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
    EXPECT_EQ(InEveryForm(*ConvertValue(*make_value(kLong, "5"), kVariant)), "LONG'5' LONG'5' LONG'5' 5 ");

    Value const value = make_value(kArray);
    EXPECT_EQ(InEveryForm(*value), "[] [] ARRAY[] [] ");
    auto const array = query_interface<I_ValueArray>(value);
    array->put_ItemsType(kLong);
    array->put_DimSize(2);
    array->put_ValueAt(1, make_value(kLong, "1"));
    EXPECT_EQ(InEveryForm(*value), "[1,NULL] [LONG'1',NULL] ARRAY[1,NULL] [1,null] ");
}

} // namespace
} // namespace xeb
