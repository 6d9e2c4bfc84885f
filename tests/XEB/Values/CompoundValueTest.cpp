/*
 * Builds compounds of a text, a binary and a Long field and checks that three ways of ordering
 * them agree: value against value, key against key and value against key. An index key strings the
 * fields together; if one of them can vary in length, the key starts with two bytes for the length
 * of the rest, and the text and binary fields carry a length byte of their own. The compound that
 * reads a key lends its field types to split it.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/Value_Compound.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <array>
#include <vector>

namespace xeb {
namespace {

using Compound = smart_ptr<Value_Compound>;
using Row = std::array<char const*, 3>;

Compound MakeCompound(std::initializer_list<uint32_t> codes)
{
    auto const values = make_smart<ArrayOfValues>();
    for (uint32_t const code : codes)
        values->AddItem(test::make_value(code, true));
    return make_smart<Value_Compound>(values);
}

Compound MakeRow(Row const& row)
{
    Compound compound = MakeCompound({TypeCode::kString, TypeCode::kVarBinary, TypeCode::kLong});
    for (uint16_t i = 0; i < row.size(); ++i)
        compound->get_SubValue(i + 1)->put_String(row[i]);
    return compound;
}

TEST(CompoundValue, KeyHasAPrefixOnlyWhenItsLengthVaries)
{
    Compound const fixed = MakeCompound({TypeCode::kLong, TypeCode::kShort});
    fixed->get_SubValue(1)->put_Long(1);
    fixed->get_SubValue(2)->put_Long(2);
    EXPECT_FALSE(fixed->get_IsVariableLength());
    EXPECT_EQ(test::to_hex(test::key_of(*fixed)), "010000000200");

    // 10 bytes follow the prefix: 1 + 2 for the text in UTF-16, 1 + 2 for the binary and 4 for the
    // Long. Swapping turns the Long alone to big-endian; the prefix and the text units keep their
    // order.
    EXPECT_EQ(test::to_hex(test::key_of(*MakeRow({"a", "xy", "5"}))), "0a00"
                                                                      "026100"
                                                                      "027879"
                                                                      "05000000");
    EXPECT_EQ(test::to_hex(test::key_of(*MakeRow({"a", "xy", "5"}), true)), "0a00"
                                                                            "026100"
                                                                            "027879"
                                                                            "00000005");
}

TEST(CompoundValue, KeysWithTextBeforeOtherFieldsSortAsTheValues)
{
    // The rows ascend, so the sign of i - j is the expected result. "B" follows "ab" by collation
    // though its code is lower, -1 comes before 2, and 256 after it despite its little-endian
    // bytes.
    std::vector<Row> const rows = {{"a", "z", "9"},   {"ab", "w", "9"},    {"ab", "xy", "-1"},
                                   {"ab", "xy", "2"}, {"ab", "xy", "256"}, {"B", "a", "0"}};
    // Lends its structure alone; its content takes no part in comparing two keys.
    Compound const comparer = MakeRow(rows.front());
    for (bool const swap : {false, true}) {
        for (int64_t i = 0; i < std::ssize(rows); ++i) {
            Compound const left = MakeRow(rows[i]);
            for (int64_t j = 0; j < std::ssize(rows); ++j) {
                Compound const right = MakeRow(rows[j]);
                std::string const key = test::key_of(*right, swap);
                SCOPED_TRACE(testing::Message() << i << " against " << j);
                EXPECT_EQ(test::sign_of(left->Compare(*right)), test::sign_of(i - j));
                EXPECT_EQ(
                    test::sign_of(comparer->CompareIndexValues(test::key_of(*left, swap).data(), key.data(), swap)),
                    test::sign_of(i - j));
                EXPECT_EQ(test::sign_of(comparer->CompareToIndexValue(left.get(), key.data(), 0, swap)),
                          test::sign_of(i - j));
            }
        }
    }
}

TEST(CompoundValue, StepsOverAKeyByTheLengthStoredInIt)
{
    // A precomposed letter and its two-unit form collate as equal, in keys of different lengths.
    Compound const composed = MakeRow({"\u00E9", "x", "1"});
    // The keys are 11 and 13 bytes long with their prefix, so the Long fields lie at different
    // places. 1 against 2 decides, provided each side steps by its own lengths.
    Compound const decomposed = MakeRow({"e\u0301", "x", "2"});
    EXPECT_LT(composed->CompareIndexValues(test::key_of(*composed).data(), test::key_of(*decomposed).data(), false), 0);
    EXPECT_LT(composed->CompareToIndexValue(composed.get(), test::key_of(*decomposed).data(), 0, false), 0);

    Compound const narrow = MakeRow({"", "", ""});
    narrow->get_SubValue(1)->put_Allocated(6);
    // 6 bytes hold two characters and a terminator, so "abcde" is cut to "ab". The fields behind
    // it must still be found after all five stored characters.
    narrow->CopyFromIndex(test::key_of(*MakeRow({"abcde", "x", "7"})).data(), false);
    EXPECT_EQ(narrow->Compare(*MakeRow({"ab", "x", "7"})), 0);
}

TEST(CompoundValue, RefusesAKeyWhosePartsRunPastItsEnd)
{
    using namespace std::string_view_literals;
    Compound const row = MakeRow({"", "x", "1"});
    // The last key announces 5 bytes: an empty text takes 1, the binary "x" takes 2, and the
    // remaining 2 are too few for a Long. A refused CopyFromIndex leaves the row as it was.
    for (std::string_view const key : {"\0\0"sv, "\3\0\x55.."sv, "\2\0\0\x80"sv, "\4\0\0\x7F.."sv, "\5\0\0\1x\1\0"sv}) {
        SCOPED_TRACE(test::to_hex(key));
        EXPECT_THROW(row->CompareIndexValues(key.data(), key.data(), false), xStreamError);
        EXPECT_THROW(row->CompareToIndexValue(row.get(), key.data(), 0, false), xStreamError);
        EXPECT_THROW(row->CopyFromIndex(key.data(), false), xStreamError);
        EXPECT_EQ(row->Compare(*MakeRow({"", "x", "1"})), 0);
    }
}

TEST(CompoundValue, SearchesByTheLeadingFields)
{
    std::string const key = test::key_of(*MakeRow({"ab", "x", "1"}));
    Compound const wanted = MakeRow({"ab", "x", "2"});
    // A field count of 0 means the effective count, which is three until it is set to 1. An
    // explicit count takes precedence, and 99 is limited to the three fields there are.
    EXPECT_GT(wanted->CompareToIndexValue(wanted.get(), key.data(), 0, false), 0);
    EXPECT_EQ(wanted->CompareToIndexValue(wanted.get(), key.data(), 2, false), 0);
    wanted->put_EffectiveValueCount(1);
    EXPECT_EQ(wanted->CompareToIndexValue(wanted.get(), key.data(), 0, false), 0);
    EXPECT_GT(wanted->CompareToIndexValue(wanted.get(), key.data(), 99, false), 0);
}

TEST(CompoundValue, CopiesItsStructureAndOnRequestItsContent)
{
    Compound const row = MakeRow({"ab", "x", "1"});
    EXPECT_EQ(row->Clone(true)->Compare(*row), 0);
    EXPECT_TRUE(row->Clone(false)->get_IsNull());

    test::Value const assigned = CreateValueCompound(row->get_SubValues());
    EXPECT_TRUE(assigned->get_IsNull());
    EXPECT_EQ(assigned->get_TypeString(), "Compound");
    assigned->Assign(*row);
    EXPECT_EQ(assigned->Compare(*row), 0);

    auto const packet = CreatePacket();
    row->To(packet.get(), false);
    Value_Compound received(*row);
    received.From(packet.get(), false);
    received.put_IsNull(false);
    EXPECT_EQ(received.Compare(*row), 0);

    // One null field makes the whole compound null.
    row->get_SubValue(2)->put_IsNull(true);
    EXPECT_TRUE(row->get_IsNull());
}

TEST(CompoundValue, RefusesImagesAndOtherStructures)
{
    Compound const row = MakeRow({"ab", "x", "1"});
    char image[4] = {};
    EXPECT_THROW(row->ToBinaryRepresentation(image), xFeatureError);
    EXPECT_THROW(row->FromBinaryRepresentation(image), xFeatureError);
    EXPECT_THROW(row->Assign(*MakeCompound({TypeCode::kString})), xFeatureError);
    EXPECT_THROW(row->Compare(*test::make_value(TypeCode::kLong)), xFeatureError);
    // Positions run from 1 to 3; outside them the result is null and no error is raised.
    EXPECT_EQ(row->get_SubValue(0), nullptr);
    EXPECT_EQ(row->get_SubValue(4), nullptr);
}

} // namespace
} // namespace xeb
