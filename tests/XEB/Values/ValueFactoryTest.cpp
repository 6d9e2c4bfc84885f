/*
 * Checks how a type code becomes a value and a name. `CreateValue` uses the creator registered for
 * a code and gives null where there is none. Registrations last as long as the process, so a test
 * that adds one leaves it behind for later tests. The name tests go from codes to three kinds of
 * names and back from two of them, and end with the affinity that SQLite derives from a declared
 * type.
 */
#include "XEB/publ/Values/I_ValueApproximate.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/TypeNames.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <map>
#include <set>

namespace xeb {
namespace {

using namespace TypeCode;
using test::Value;

TEST(ValueFactory, MakesTheKindThatStoresEachCode)
{
    std::set<uint32_t> const withoutCreator = {0, 1, 14, 15, 26, 27, 31, 32, 33, 34, 35, 36, 42, 99};
    // These start out null although the call below does not ask for a nullable value.
    std::set<uint32_t> const alwaysNullable = {23, 24, 25, 40, 41};
    // Codes that share the kind of another: the value made for the first code reports the second
    // as its type.
    std::map<uint32_t, uint32_t> const madeAs = {{20, 19}, {23, 9}, {25, 9}, {28, 9}, {29, 11}};

    for (uint32_t code = 0; code <= kStandardCount; ++code) {
        Value const value = internal::CreateValue(code, 0, nullptr, nullptr, true);
        ASSERT_EQ(!value, withoutCreator.contains(code)) << code;
        if (!value)
            continue;
        EXPECT_EQ(value->get_Type(), madeAs.contains(code) ? madeAs.at(code) : code);
        EXPECT_EQ(value->get_IsNull(), alwaysNullable.contains(code)) << code;
        EXPECT_TRUE(value->get_IsRemote()) << code;
        // Asking for `I_Unknown` has to give the very pointer that the factory returned, since
        // that is how COM tells whether two interfaces belong to one object.
        EXPECT_EQ(value->QueryInterface(kInterfaceId<I_Unknown>), value.get()) << code;
    }
}

TEST(ValueFactory, HandsTheParametersToTheCreator)
{
    uint16_t scale = 2;
    // The parameters travel as untyped pointers. The null one leaves the precision at 6, and the
    // other sets the scale to 2.
    auto const shape = query_interface<I_ValueApproximate>(Value(internal::CreateValue(kFloat, 0, nullptr, &scale)));
    EXPECT_EQ(shape->get_Precision(), 6);
    EXPECT_EQ(shape->get_Scale(), 2);
    EXPECT_EQ(Value(internal::CreateValue_VarChar(0, 7, nullptr))->get_MaxChars(), 7u);
}

TEST(ValueFactory, KeepsTheFirstCreatorOfACode)
{
    // A code that no earlier run of the test in the process has registered.
    static uint32_t nextOwnCode = 1234;
    uint32_t const ownCode = nextOwnCode++;
    // The 7 shows which creator ran: `ownCode` must still give it after the second registration,
    // and `kBoolean` must not.
    ValueCreator const seven = [](bool, void*, void*) { return toValue_long(7); };
    EXPECT_FALSE(RegisterValue(kBoolean, seven));
    EXPECT_TRUE(RegisterValue(ownCode, seven));
    EXPECT_FALSE(RegisterValue(ownCode, CreateValueByte));
    internal::RegisterStandardValues();

    EXPECT_EQ(Value(internal::CreateValue(kBoolean))->get_Type(), kBoolean);
    EXPECT_EQ(Value(internal::CreateValue(ownCode))->get_Long(), 7);
}

TEST(TypeNames, DifferBetweenLiteralsValuesAndFields)
{
    struct Case {
        uint32_t code;
        char const* literal;
        char const* display;
        char const* field;
    };
    // Without a name the three functions differ: the literal is null, the display name is the code
    // in digits, and the field name is empty for 42 but "UserDefined" for 100.
    for (auto [code, literal, display, field] : {Case{0, nullptr, "Empty", "Empty"},
                                                 {11, "ULLONG", "Unsigned Long Long", "ULLong"},
                                                 {21, "FIXEDBINARY", "Fixed Binary", "FixedBinary"},
                                                 {27, "MOVIE", "27", "Movie"},
                                                 {35, nullptr, "35", "Serial32"},
                                                 {41, "JSONB", "JSONB", "JSONB"},
                                                 {42, nullptr, "42", ""},
                                                 {99, nullptr, "Compound", "Compound"},
                                                 {100, nullptr, "100", "UserDefined"}}) {
        // `EXPECT_STREQ` accepts null pointers and treats two of them as equal.
        EXPECT_STREQ(GetInternalTypeCodeString(code), literal);
        EXPECT_EQ(TypeCode2String(code), display);
        EXPECT_EQ(Type2String(code), field);
    }
}

TEST(TypeNames, AreReadBack)
{
    for (uint32_t code = 0; code < kStandardCount; ++code) {
        bool const hasDisplayName = code != kMovie && code != kSerial32 && code != kSerial64;
        // A code shown in digits, such as "27", is not read back. Field names exist for all these
        // codes and are matched without regard to case.
        EXPECT_EQ(String2TypeCode(TypeCode2String(code).c_str()), hasDisplayName ? code : kInvalid);
        EXPECT_EQ(String2Type(Type2String(code).toLower()), code);
    }
    for (char16_t const* const name : {u"long", u"Compound", static_cast<char16_t const*>(nullptr)})
        EXPECT_EQ(String2TypeCode(name), kInvalid);
    // An unknown field name gives `kEmpty`, the same result as the name "Empty", whereas the
    // display names have `kInvalid` for that.
    EXPECT_EQ(String2Type("Integer"), kEmpty);
}

TEST(TypeNames, GiveSqliteColumnsTheirAffinity)
{
    // The name is searched for parts, and INT takes precedence: "FLOATING POINT" contains it in
    // its second word and so becomes an integer.
    for (auto [declared, affinity] : {std::pair{"BIGINT", "integer"},
                                      {"FLOATING POINT", "integer"},
                                      {"VARCHAR(20)", "text"},
                                      {"charBlob", "blob"},
                                      {"DOUBLE PRECISION", "real"},
                                      {"DATE", "numeric"},
                                      {"", "numeric"}})
        EXPECT_EQ(GetSqliteAffinityTypeByName(declared), affinity) << declared;
}

} // namespace
} // namespace xeb
