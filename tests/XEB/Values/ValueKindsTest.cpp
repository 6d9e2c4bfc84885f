/*
 * Runs the same tests over each row of `kKinds`, once nullable and once not. A row gives a type
 * code, sample texts and the bytes expected of the last sample; the fixture turns them into values
 * with `Empty` and `Make` and checks values with `ExpectHolds`. The tests take these values
 * through null, cloning, text, binary images, index keys, key comparison and packets. They lean on
 * two properties of the samples: they ascend, so that their positions predict each comparison, and
 * the last differs from the content of a new value.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/I_Serializable.h"
#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/TypeNames.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <algorithm>
#include <tuple>
#include <vector>

namespace xeb {
namespace {

using test::Value;

void PutText(I_Value& value, char const* text)
{
    value.put_String(text);
}

String GetText(I_Value const& value)
{
    return value.get_String();
}

// Stores a byte value in the variant and not the text itself, so the image of "200" ends in c8, as
// it does for `kByte`.
void HoldByte(I_Value& variant, char const* text)
{
    variant.Assign(*test::make_value(TypeCode::kByte, text));
}

// Converts the held value to a string first. The converted value lives until the return expression
// is done, so its text can still be read.
String GetHeldText(I_Value const& variant)
{
    return ConvertValue(variant, TypeCode::kString)->get_String();
}

void PutItems(I_Value& array, char const* text)
{
    array.Assign(*JSON2Array(text, false));
}

String GetItems(I_Value const& array)
{
    return Array2JSON(&array);
}

/// Whether the pointer forms of `put_String` read a text up to its terminator and leave `end` unused: those of the
/// numbers and money do, and the single-byte one of dates and times.
bool ReadsToTerminator(I_Value const& value, bool wide)
{
    switch (value.get_Category()) {
    case VALUE_CATEGORY::Integer:
    case VALUE_CATEGORY::UInteger:
    case VALUE_CATEGORY::Real:
    case VALUE_CATEGORY::Money: return true;
    case VALUE_CATEGORY::Date:
    case VALUE_CATEGORY::Time:
    case VALUE_CATEGORY::DateTime: return !wide;
    default: return false;
    }
}

// One row of the table. A new row needs a code with a literal name, because `PrintTo` and `NameOf`
// use that name without testing it for null. Its samples must be distinct and, where they are set
// as text, ASCII, because the text test uses a count of characters as an offset in bytes.
struct Kind {
    uint32_t code;

    /// Values that read back as the text they were set from, in ascending order.
    std::vector<char const*> samples;

    /// The bytes of the last sample. Without a `key`, the key is the image, reversed for the other byte order; with
    /// one, it is the same in both.
    char const* image;
    // In the rows that have one, it is the image with the four length bytes reduced to a single
    // one: "020000004200" becomes "024200".
    char const* key = nullptr;

    /// For a kind that is not set and read as text.
    void (*fill)(I_Value&, char const*) = PutText;
    String (*show)(I_Value const&) = GetText;
};

// Googletest finds this by the namespace of `Kind` and prints the type's name in messages instead
// of the raw bytes of the row.
void PrintTo(Kind const& kind, std::ostream* out)
{
    *out << GetInternalTypeCodeString(kind.code);
}

// Images have the low byte first: 258 is 0x0102 and gives "0201". Money counts ten-thousandths, so
// 12.3400 is 123400 or 0x1E208, and a date with time is the image of the time followed by that of
// the date. The samples 1 and 256 reveal a wrong byte order, as in 16 bits each turns into the
// other when swapped. In the texts "B" comes last because they collate, and in JSON "12" precedes
// "2" because it compares as text.
Kind const kKinds[] = {
    {TypeCode::kBoolean, {"0", "1"}, "01"},
    {TypeCode::kByte, {"0", "127", "200"}, "c8"},
    {TypeCode::kShort, {"-32768", "-1", "1", "258"}, "0201"},
    {TypeCode::kUShort, {"1", "256", "65534"}, "feff"},
    {TypeCode::kMedium, {"-2147483648", "1", "16777472"}, "00010001"},
    {TypeCode::kUMedium, {"1", "256", "4294967294"}, "feffffff"},
    {TypeCode::kLong, {"-2147483648", "-256", "-2"}, "feffffff"},
    {TypeCode::kULong, {"1", "256", "4000000000"}, "00286bee"},
    {TypeCode::kLLong, {"-9223372036854775808", "1", "9223372036854775807"}, "ffffffffffffff7f"},
    {TypeCode::kULLong, {"1", "256", "18446744073709551614"}, "feffffffffffffff"},
    {TypeCode::kObjectPtr, {"1", "256", "2147483648"}, "00000080"},
    {TypeCode::kFloat, {"-2.50000", "-1.00000", "0.00000", "3.14000"}, "c3f54840"},
    {TypeCode::kDouble, {"      -2.500000", "      -1.000000", "12345678.125000"}, "000000c4298c6741"},
    {TypeCode::kMoney, {"-922337203685477.5808", "-0.5000", "12.3400"}, "08e2010000000000"},
    {TypeCode::kDate, {"-0001-12-31", "1999-12-31", "2024-03-05"}, "65d00f00"},
    {TypeCode::kTime, {"00:00:00:001", "15:59:59:999", "23:05:03:007"}, "0780a1b8"},
    {TypeCode::kDateTime,
     {"-0001-01-01 23:00:00:000", "2024-03-05 09:00:00:000", "2024-03-05 23:05:03:007"},
     "0780a1b865d00f00"},
    {TypeCode::kEnum8, {"red", "green", "blue"}, "03"},
    {TypeCode::kEnum16, {"red", "green", "blue"}, "0300"},
    {TypeCode::kString, {"a", "ab", "abc", "B"}, "020000004200", "024200"},
    {TypeCode::kVarChar, {"a", "B", "c d"}, "06000000630020006400", "06630020006400"},
    {TypeCode::kText, {"a", "ab", "abc", "B"}, "020000004200", "024200"},
    {TypeCode::kJSON, {"[1]", "12", "2"}, "020000003200", "023200"},
    {TypeCode::kFixedBinary, {"B", "ab", "abc"}, "03000000616263", "03616263"},
    {TypeCode::kVarBinary, {"B", "ab", "abc"}, "03000000616263", "03616263"},
    {TypeCode::kVariant, {"1", "2", "200"}, "0200000003c8", "0203c8", HoldByte, GetHeldText},
    {TypeCode::kArray,
     {"[false,true]", "[true,false]"},
     "0b0000000200000002000000000100",
     "0b0200000002000000000100",
     PutItems,
     GetItems},
};

class ValueKinds : public testing::TestWithParam<std::tuple<Kind, bool>> {
protected:
    // Refers to the parameter that googletest keeps for the whole run of the test, so the row is
    // not copied.
    Kind const& kind = std::get<Kind>(GetParam());
    bool const nullable = std::get<bool>(GetParam());

    Value Empty() const { return test::make_value(kind.code, nullable); }

    Value Make(char const* sample) const
    {
        Value value = Empty();
        kind.fill(*value, sample);
        return value;
    }

    /// Expects `value` to hold `sample` and to be equal to another that does.
    void ExpectHolds(I_Value const& value, char const* sample) const
    {
        EXPECT_FALSE(value.get_IsNull()) << sample;
        // The text is compared as well because `Compare` alone would not do for binary kinds,
        // where "ab" equals "abc".
        EXPECT_EQ(kind.show(value), sample);
        EXPECT_EQ(value.Compare(*Make(sample)), 0) << sample;
    }
};

TEST_P(ValueKinds, IsNullUntilSetIfNullable)
{
    Value const empty = Empty();
    // A kind may be nullable without being asked, but must be if it is asked. The checks below
    // therefore go by `get_IsNullable` and not by the parameter.
    EXPECT_TRUE(empty->get_IsNullable() || !nullable);
    EXPECT_EQ(empty->get_IsNull(), empty->get_IsNullable());

    Value const value = Make(kind.samples.front());
    // Nullable in both runs, so that a value that cannot be null also meets one that is. Null
    // sorts below a value and equals another null.
    Value const null = test::make_value(kind.code, true);
    EXPECT_FALSE(value->get_IsNull());
    EXPECT_GT(value->Compare(*null), 0);
    EXPECT_LT(null->Compare(*value), 0);
    EXPECT_EQ(null->Compare(*null->Clone()), 0);

    value->Assign(*null);
    // Null turns a nullable value null; one that is not nullable stays without null, and must take
    // a new value afterwards in either case.
    EXPECT_EQ(value->get_IsNull(), value->get_IsNullable());
    EXPECT_NE(kind.show(*value), kind.samples.back());
    value->Assign(*Make(kind.samples.back()));
    ExpectHolds(*value, kind.samples.back());
}

TEST_P(ValueKinds, ClonesWithAndWithoutTheValue)
{
    Value const value = Make(kind.samples.back());
    value->put_IsRemote(true);
    Value const copy = value->Clone(true);
    Value const blank = value->Clone(false);
    // Overwrites the original after cloning. A clone that shared its storage would now show the
    // first sample.
    kind.fill(*value, kind.samples.front());

    for (Value const& clone : {copy, blank}) {
        EXPECT_EQ(clone->get_Type(), value->get_Type());
        EXPECT_EQ(clone->get_IsNullable(), value->get_IsNullable());
        EXPECT_TRUE(clone->get_IsRemote());
        // The flag was set to see it copied. It is cleared before the contents are compared with
        // local values.
        clone->put_IsRemote(false);
    }
    // The handle holds the sole reference, so a clone comes without a surplus count that would
    // keep it alive.
    EXPECT_EQ(copy->get_RefsCount(), 1u);
    ExpectHolds(*copy, kind.samples.back());
    EXPECT_EQ(blank->get_IsNull(), blank->get_IsNullable());
    // For a value that is not nullable this works only if the last sample is not what a new value
    // shows; a boolean row ending in "0" could fail here.
    EXPECT_NE(kind.show(*blank), kind.samples.back());
}

TEST_P(ValueKinds, ReadsAndWritesTextInEveryForm)
{
    for (char const* const sample : kind.samples) {
        Value const value = Make(sample);
        ExpectHolds(*value, sample);
        EXPECT_EQ(value->get_String(0), "");
        // Variants and arrays are not set as text, so the checks of the text forms do not apply to
        // them.
        if (kind.fill != PutText)
            continue;

        String const text = sample;
        EXPECT_EQ(value->get_Length(), static_cast<uint32_t>(text.length()));
        EXPECT_LE(value->get_Length(), value->get_MaxChars());
        for (int32_t const limit : {1, 2, text.length(), 100}) {
            // One element more than the limit leaves room for a terminator. The call returns the
            // end of what it wrote, from which the string takes its length.
            std::vector<char> bytes(limit + 1);
            EXPECT_EQ(std::string(bytes.data(), value->get_String(bytes.data(), limit)), text.left(limit).bytes());
            EXPECT_EQ(value->get_String(limit), text.left(limit));
        }

        // A kind that uses the end is given a text that goes on past it; one that does not, an end at the start.
        std::string const longer = sample + std::string("77");
        Value const fromBytes = Empty();
        // With the end at the start, a kind that respected it would see an empty text and fail the
        // check that follows.
        if (ReadsToTerminator(*value, false))
            fromBytes->put_String(sample, sample);
        else
            fromBytes->put_String(longer.data(), longer.data() + text.length());
        ExpectHolds(*fromBytes, sample);
        if (value->get_Category() == VALUE_CATEGORY::Binary)
            continue;

        String const longerUnits(longer);
        Value const fromUnits = Empty();
        if (ReadsToTerminator(*value, true))
            fromUnits->put_String(text.begin(), text.begin());
        else
            fromUnits->put_String(longerUnits.begin(), longerUnits.begin() + text.length());
        ExpectHolds(*fromUnits, sample);
        // The filler makes a missing terminator visible: the last unit must change from `#` to
        // zero, and the returned pointer must point to it.
        std::u16string units(text.length() + 1, u'#');
        EXPECT_EQ(value->get_String(units.data(), text.length()), &units.back());
        EXPECT_EQ(units, std::u16string(text.view()) + u'\0');
    }
}

TEST_P(ValueKinds, HasItsBinaryImage)
{
    // Declared outside the loop so that after it the image of the last sample is left for the
    // comparison with the table.
    std::vector<char> image;
    for (char const* const sample : kind.samples) {
        Value const value = Make(sample);
        image = std::vector<char>(value->get_BinaryRepresentationByteLength());
        value->ToBinaryRepresentation(image.data());

        Value const read = Empty();
        read->FromBinaryRepresentation(image.data());
        ExpectHolds(*read, sample);
    }
    EXPECT_EQ(test::to_hex({image.data(), image.size()}), kind.image);
}

TEST_P(ValueKinds, HasItsIndexKeyInBothByteOrders)
{
    Value const last = Make(kind.samples.back());
    std::string swapped = test::key_of(*last, true);
    // Without a `key` of its own, the swapped key is the plain one reversed as a whole, so
    // reversing it again must give the plain one. Keys that start with a length are left as they
    // are, since they do not depend on the byte order.
    if (!kind.key)
        std::ranges::reverse(swapped);
    EXPECT_EQ(test::to_hex(test::key_of(*last, false)), kind.key ? kind.key : kind.image);
    EXPECT_EQ(swapped, test::key_of(*last, false));

    for (bool const swap : {false, true}) {
        for (char const* const sample : kind.samples) {
            Value const read = Empty();
            // The key is written and read with the same flag; a number read with the other one
            // would come out with its bytes reversed.
            read->CopyFromIndex(test::key_of(*Make(sample), swap).data(), swap);
            ExpectHolds(*read, sample);
        }
    }
}

TEST_P(ValueKinds, OrdersKeysAsValuesWithoutAllocating)
{
    // Holds no sample, and is null in the nullable run. Comparing keys must therefore depend on
    // its type and not on its content.
    Value const comparer = Empty();
    // The signed size matters: `first - second` has to become negative, where an unsigned
    // difference would wrap to a large positive number.
    for (int64_t first = 0; first < std::ssize(kind.samples); ++first) {
        for (int64_t second = 0; second < std::ssize(kind.samples); ++second) {
            SCOPED_TRACE(testing::Message() << kind.samples[first] << " against " << kind.samples[second]);
            Value const left = Make(kind.samples[first]);
            Value const right = Make(kind.samples[second]);
            // Bytes compare over the shorter length, so that a value equals one that it begins; keys still differ.
            std::string_view const leftSample = kind.samples[first];
            std::string_view const rightSample = kind.samples[second];
            bool const sameLead = leftSample.starts_with(rightSample) || rightSample.starts_with(leftSample);
            // For binary "ab" and "abc" the values compare as 0, while their keys below still have
            // to give a negative order.
            bool const leadDecides = left->get_Category() == VALUE_CATEGORY::Binary && sameLead;
            EXPECT_EQ(test::sign_of(left->Compare(*right)), leadDecides ? 0 : test::sign_of(first - second));

            for (bool const swap : {false, true}) {
                std::string const leftKey = test::key_of(*left, swap);
                std::string const rightKey = test::key_of(*right, swap);
                int32_t keyOrder = 0;
                int32_t mixedOrder = 0;
                // The keys are built beforehand and the results checked afterwards, so just the
                // two comparisons are counted. An index search runs such comparisons many times,
                // which makes an allocation in them costly.
                size_t const allocations = test::count_allocations([&] {
                    keyOrder = comparer->CompareIndexValues(leftKey.data(), rightKey.data(), swap);
                    mixedOrder = comparer->CompareToIndexValue(left.get(), rightKey.data(), 0, swap);
                });
                EXPECT_EQ(test::sign_of(keyOrder), test::sign_of(first - second));
                EXPECT_EQ(test::sign_of(mixedOrder), test::sign_of(first - second));
                EXPECT_EQ(allocations, 0u);
            }
        }
    }
}

TEST_P(ValueKinds, TravelsInAPacket)
{
    auto const packet = CreatePacket();
    // All samples are written before the first is read. Each `From` must then take exactly the
    // bytes of its own sample, or the next one would start in the wrong place.
    for (char const* const sample : kind.samples)
        query_interface<I_Serializable>(Make(sample))->To(packet.get(), false);

    for (char const* const sample : kind.samples) {
        Value const read = Empty();
        query_interface<I_Serializable>(read)->From(packet.get(), false);
        // Clears the null state of a nullable value here, because `ExpectHolds` demands it and the
        // test does not count on `From` to do so for each kind.
        read->put_IsNull(false);
        ExpectHolds(*read, sample);
    }
    EXPECT_EQ(packet->get_RemainingBytes(), 0u);
}

// Googletest requires unique test names made of letters, digits and underscores. The suffix
// separates the two runs of a kind, so a code can have just one row in the table.
std::string NameOf(testing::TestParamInfo<ValueKinds::ParamType> const& info)
{
    auto const& [kind, nullable] = info.param;
    return GetInternalTypeCodeString(kind.code) + std::string(nullable ? "_null" : "");
}

INSTANTIATE_TEST_SUITE_P(Every, ValueKinds, testing::Combine(testing::ValuesIn(kKinds), testing::Bool()), NameOf);

} // namespace
} // namespace xeb
