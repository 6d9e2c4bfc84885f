/*
 * Checks an array value through its payload, the bytes it is stored as, and through the texts made
 * from it. MakeArray builds arrays from item texts, PayloadOf shows the bytes in hex and
 * PutPayload plants chosen bytes. A payload holds the items type and the item count in four bytes
 * each; an array that is not null adds a byte that tells whether a null map follows, the map if
 * so, and then the items that are not null. Numbers are little-endian and positions start at 1.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/ValueConversion.h"
#include "XEB/publ/Values/Value_Array_null.h"
#include "tests/XEB/Values/ValueTesting.h"

#include <functional>
#include <vector>

namespace xeb {
namespace {

using namespace TypeCode;
using namespace std::string_view_literals;
using test::Value;
using ArrayPtr = smart_ptr<Value_Array>;

/// A nullable array of the items with these texts; a null text leaves its item null.
ArrayPtr MakeArray(uint32_t type, std::vector<char const*> const& items)
{
    ArrayPtr array = new Value_Array_null(type, static_cast<uint32_t>(items.size()));
    array->put_IsNull(false);
    for (uint32_t i = 0; i < items.size(); ++i)
        array->put_ValueAt(i + 1, items[i] ? toValue_text(items[i]) : nullptr);
    return array;
}

std::string PayloadOf(I_Value const& array)
{
    return test::to_hex(BytesOf(array));
}

void PutPayload(Value_Array& array, std::string_view payload)
{
    // Malformed bytes are accepted here and raise when the array is next read.
    array.put_Data(reinterpret_cast<unsigned char const*>(payload.data()), static_cast<uint32_t>(payload.size()));
}

TEST(ArrayValue, PayloadFollowsEveryChange)
{
    Value_Array_null array;
    EXPECT_EQ(PayloadOf(array), "0000000000000000");
    array.put_IsNull(false);
    EXPECT_EQ(PayloadOf(array), "000000000000000000");
    array.put_ItemsType(kLong);
    array.put_DimSize(3);
    // The map gives its length of 4 bytes, its 3 bits and the bits themselves. 7 marks all three
    // items null; the next step turns it into 5, binary 101, and stores the second item alone.
    EXPECT_EQ(PayloadOf(array), "0800000003000000"
                                "01"
                                "040000000300000007000000");
    array.put_ValueAt(2, toValue_long(5));
    EXPECT_EQ(PayloadOf(array), "0800000003000000"
                                "01"
                                "040000000300000005000000"
                                "05000000");
    array.put_ValueAt(1, toValue_string("7"));
    array.put_DimSize(2);
    // Dropping the third item removes the last null, so the map byte is 0 and the map goes away.
    EXPECT_EQ(PayloadOf(array), "0800000002000000"
                                "00"
                                "0700000005000000");
    array.put_IsNull(true);
    // A null array keeps its type and size but loses its items: once it is not null again, it has
    // two null items.
    EXPECT_EQ(PayloadOf(array), "0800000002000000");
    array.put_IsNull(false);
    EXPECT_EQ(Array2String(&array), "[NULL,NULL]");
}

TEST(ArrayValue, HandsOutAndKeepsCopies)
{
    ArrayPtr const array = MakeArray(kLong, {"1", nullptr});
    Value const copy = array->Clone(true);
    Value const item = array->get_ValueAt(1);
    array->put_ValueAt(2, item);
    // The change must reach neither position, since get_ValueAt handed out a copy and put_ValueAt
    // stored one. The earlier clone likewise misses the change to position 2.
    item->put_Long(9);
    EXPECT_EQ(Array2SQL(array.get()), "ARRAY[1,1]");
    EXPECT_EQ(Array2String_Bare(array.get()), "1,1");
    EXPECT_EQ(Array2JSON(copy.get()), "[1,null]");
    EXPECT_EQ(PayloadOf(*array->Clone(false)), "0800000002000000");
}

TEST(ArrayValue, ConvertsItemsWhole)
{
    struct Case {
        uint32_t type;
        Value value;
        char const* stored;
    };
    // Items are converted to the array's type at full length, such as the 20 characters of
    // INT64_MIN. A variant keeps the kind of what it holds, and where no conversion exists, as
    // from a Long to VarBinary, the item becomes null without an error.
    Case const cases[] = {
        {kVarChar, toValue_llong(INT64_MIN), "['-9223372036854775808']"},
        {kString, toValue_float(1.234567e-10F), "['1.23457E-10']"},
        {kText, test::make_value(kVarBinary, "bytes"), "['bytes']"},
        {kFixedBinary, test::make_value(kVarBinary, "AB"), "[X'41 42']"},
        {kVariant, toValue_short(3), "[SHORT'3']"},
        {kVarBinary, toValue_long(1), "[NULL]"},
    };
    for (auto const& [type, value, stored] : cases) {
        Value_Array array(type, 1);
        array.put_ValueAt(1, value);
        EXPECT_EQ(Array2String(&array), stored);
        array.ClearInternalState();
        EXPECT_EQ(Array2String(&array), stored);
    }
}

TEST(ArrayValue, SingleByteTextIsStoredInTheArraysOwnForm)
{
    Value const remote = test::make_value(kString);
    remote->put_IsRemote(true);
    remote->put_String("abc", nullptr);
    for (bool const singleByte : {false, true}) {
        Value_Array array(kString, 2);
        array.put_IsSingleByte(singleByte);
        array.put_ValueAt(1, remote);
        array.put_ValueAt(2, toValue_string("de"));
        array.ClearInternalState();
        EXPECT_EQ(Array2String(&array), "['abc','de']");
    }
}

TEST(ArrayValue, RefusesWithTheReason)
{
    auto const reason = [](auto action) -> String {
        try {
            action();
        } catch (xException const& error) {
            // Gives "402704 4/3" for position 4 of an array of 3. An error with a single parameter
            // ends in a bare slash.
            return (String() << error.get_ErrorCode()) + " " + error.get_Param(1) + "/" + error.get_Param(2);
        }
        return "accepted";
    };
    Value_Array array;
    EXPECT_EQ(reason([&] { array.put_ValueAt(1, nullptr); }), "40960 Undefined array values type/");
    EXPECT_EQ(reason([&] { array.put_ItemsType(kArray); }), "40960 Array-type values as Array items/");
    EXPECT_EQ(reason([&] { array.put_ItemsType(kSound); }), "40960 Sound-type values as Array items/");
    EXPECT_EQ(reason([&] { Value_Array(kDecimal, 1); }), "40960 Decimal-type values as Array items/");
    EXPECT_EQ(reason([&] { Value_Array(102, 1); }), "40960 102-type values as Array items/");
    EXPECT_EQ(reason([&] { array.put_DimSize(UINT32_MAX); }), "40960 Too big array size/");
    array.put_ItemsType(kLong);
    array.put_DimSize(3);
    EXPECT_EQ(reason([&] { array.put_ItemsType(kLong); }), "40960 Changing array values type/");
    EXPECT_EQ(reason([&] { array.get_ValueAt(4); }), "402704 4/3");
    EXPECT_EQ(reason([&] { array.put_ValueAt(0, nullptr); }), "402704 0/3");
}

TEST(ArrayValue, MalformedPayloadsRaise)
{
    std::string const whole(BytesOf(*MakeArray(kString, {"a", nullptr, "bc"})));
    // The sv suffix keeps the zero bytes, at which a plain character pointer would end. Two
    // payloads claim billions of items in a handful of bytes, so the count has to be checked
    // against the bytes present.
    std::vector<std::string_view> payloads = {
        "\16\0\0\0\1\0\0\0\0........"sv,                       // a type without a kind
        "\47\0\0\0\1\0\0\0\0\0\0\0\0"sv,                       // arrays as items
        "\10\0\0\0\xFE\xFF\xFF\xFF\0...."sv,                   // far more items than bytes
        "\0\0\0\0\0\0\xE1\xFF\0"sv,                            // the same without an items type
        "\10\0\0\0\1\0\0\0\1\4\0\0\0\2\0\0\0\3\0\0\0"sv,       // a map of another size
        "\10\0\0\0\x40\0\0\0\1\4\0\0\0\x40\0\0\0\xFF\0\0\0"sv, // a map with too few bytes
    };
    for (size_t length = 1; length < whole.size(); ++length)
        payloads.push_back(std::string_view(whole).substr(0, length));

    for (std::string_view const payload : payloads) {
        Value_Array_null array;
        PutPayload(array, payload);
        EXPECT_EQ(test::thrown_code<xValueError>([&] { array.get_DimSize(); }), ErrorCode::kMalformedArray)
            << test::to_hex(payload);
    }

    Value_Array array;
    // Type 3 takes one byte per item. Of the map 0xFFFFFFFD the lowest two bits count: the first
    // is set, so item 1 is null, and the second is clear, so item 2 is the 7.
    PutPayload(array, "\3\0\0\0\2\0\0\0\1\4\0\0\0\2\0\0\0\xFD\xFF\xFF\xFF\7"sv);
    EXPECT_EQ(Array2String(&array), "[NULL,7]") << "spare bits may be set";
}

TEST(ArrayValue, APayloadTooShortForItsHeaderIsReportedWithAllItsBytes)
{
    std::pair<char const*, std::function<void(Value_Array&)>> const reads[] = {
        {"get_DimSize", [](Value_Array const& array) { array.get_DimSize(); }},
        {"Clone(true)", [](Value_Array const& array) { array.Clone(true); }},
        {"put_IsNull(false)", [](Value_Array& array) { array.put_IsNull(false); }},
    };
    for (auto const& [isNull, payload] : {std::pair{true, "\10\0\0\0\1"sv},
                                          {false, "\10\0\0\0\1"sv},
                                          {false, "\10\0\0\0\2\0\0\0"sv},
                                          {false, "\0"sv}}) {
        for (auto const& [what, read] : reads) {
            SCOPED_TRACE(testing::Message() << what << " of " << test::to_hex(payload) << (isNull ? ", null" : ""));
            Value_Array_null array;
            // The null flag is set before the payload, since put_IsNull(false) reads the payload
            // and would raise here, outside the try block.
            array.put_IsNull(isNull);
            PutPayload(array, payload);
            try {
                read(array);
                ADD_FAILURE() << "no error";
            } catch (xValueError const& error) {
                EXPECT_EQ(error.get_ErrorCode(), ErrorCode::kMalformedArray);
                EXPECT_EQ(error.get_Param(1), String(payload));
                // The payloads contain zero bytes, so the length is checked too: a single zero
                // byte has to be reported as one byte and not as an empty text.
                EXPECT_EQ(error.get_Param(1).length(), static_cast<int32_t>(payload.size()));
            }
        }
    }
}

TEST(ArrayValue, NullArrayComesBackFromItsImageAndItsPacket)
{
    Value_Array_null const null(kLong, 2);
    std::string image(null.get_BinaryRepresentationByteLength(), '\0');
    null.ToBinaryRepresentation(image.data());
    auto const packet = CreatePacket();
    null.To(packet.get(), false);

    for (bool const byPacket : {false, true}) {
        ArrayPtr const array = MakeArray(kString, {"old"});
        byPacket ? array->From(packet.get(), false) : array->FromBinaryRepresentation(image.data());
        EXPECT_TRUE(array->get_IsNull());
        EXPECT_EQ(PayloadOf(*array), PayloadOf(null));
    }
}

TEST(ArrayValue, OrdersItemByItemWithNullItemsLast)
{
    // A null array comes first, and a shorter array precedes a longer one that begins with the
    // same items, even of another integer type. 256 stands after 2, although its little-endian
    // bytes 00 01 would sort before 02.
    Value const sorted[] = {new Value_Array_null,           MakeArray(kLong, {}),
                            MakeArray(kLong, {"1", "2"}),   MakeArray(kShort, {"1", "2", "3"}),
                            MakeArray(kLong, {"1", "256"}), MakeArray(kLong, {"1", nullptr})};
    for (int i = 0; i < std::ssize(sorted); ++i) {
        for (int j = 0; j < std::ssize(sorted); ++j)
            EXPECT_EQ(sorted[i]->Compare(*sorted[j]), (i > j) - (i < j)) << i << " against " << j;
    }
}

TEST(ArrayValue, AssignmentKeepsTheTargetsShape)
{
    ArrayPtr const source = MakeArray(kLong, {"12345", nullptr, "3"});
    // Items are converted to the target's type and fitted to its size: a single slot takes just
    // the first item, and a fourth slot becomes null. A target without an items type takes over
    // the source's shape, and assigning an array to itself changes nothing.
    std::pair<ArrayPtr, char const*> const cases[] = {
        {MakeArray(kLong, {"0", "0", "0"}), "[12345,NULL,3]"},
        {MakeArray(kShort, {"0"}), "[12345]"},
        {MakeArray(kString, {"a", "b", "c", "d"}), "['12345',NULL,'3',NULL]"},
        {new Value_Array_null, "[12345,NULL,3]"},
        {source, "[12345,NULL,3]"},
    };
    for (auto const& [target, text] : cases) {
        target->Assign(*source);
        EXPECT_EQ(Array2String(target.get()), text);
    }
    EXPECT_EQ(PayloadOf(*ConvertValue(*source, kArray)), PayloadOf(*source));

    Value_Array plain(kLong, 3);
    plain.Assign(*source);
    plain.Assign(*Value(toValue_long(1)));
    EXPECT_EQ(Array2String(&plain), "[NULL,NULL,NULL]");
}

TEST(ArrayValue, TextsTravelOneByOneToAPeerWithItsOwnEncoding)
{
    ArrayPtr const sent = MakeArray(kVarChar, {"\u65E5\u672C", nullptr, ""});
    auto const packet = CreatePacket("UTF-8", true);
    sent->To(packet.get(), false);
    EXPECT_EQ(packet->get_Level(), 1);

    Value_Array_null client;
    client.put_IsRemote(true);
    client.From(packet.get(), false);
    client.ClearInternalState();
    // The client holds the text in the packet's UTF-8, six bytes here, while the server ends up
    // with the sender's payload. The null item and the empty text must stay apart on both trips.
    EXPECT_EQ(BytesOf(*client.get_ValueAt(1)), "\u65E5\u672C");

    client.To(packet.get(), false);
    Value_Array_null server;
    server.From(packet.get(), false);
    EXPECT_EQ(PayloadOf(server), PayloadOf(*sent));

    // A packet carries the null flag, the items type and the count before the items. Both
    // handwritten headers are refused before the server's old content is touched.
    for (auto const& [type, size] : {std::pair{kString, UINT32_MAX}, {kSound, 0u}}) {
        packet->put_Boolean(false);
        packet->put_ULong(type);
        packet->put_ULong(size);
        EXPECT_EQ(test::thrown_code<xValueError>([&] { server.From(packet.get(), false); }),
                  ErrorCode::kMalformedArray);
        EXPECT_EQ(PayloadOf(server), PayloadOf(*sent));
    }
}

TEST(ArrayValue, FillingDoesNotPack)
{
    constexpr uint32_t kSize = 1000;
    Value_Array array(kLong, kSize);
    Value const item = toValue_long(7);
    size_t const allocations = test::count_allocations([&] {
        for (uint32_t position = 1; position <= kSize; ++position)
            array.put_ValueAt(position, item);
    });
    // One allocation per put is expected, with a tenth to spare, so fewer than 1100 for 1000
    // items; building the payload anew at each put would need more. The length is 8 bytes of
    // header, 1 for the absent map and 4 per item, 4009 in all.
    EXPECT_LT(allocations, kSize + kSize / 10);
    EXPECT_EQ(array.get_ByteLength(), 9 + 4 * kSize);
}

} // namespace
} // namespace xeb
