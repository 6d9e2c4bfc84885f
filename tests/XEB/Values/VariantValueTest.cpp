/*
 * Checks how a variant stores another value: as an envelope of bytes, led by one for the type and
 * followed by the image of the value. The tests compare these bytes, feed in broken ones, and send
 * variants through packets and back. Several read the content with `Variant2String`, whose literal
 * shows what is still held after a refused or nulling call.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/ArrayText.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueBytes.h"
#include "XEB/publ/Values/Value_Raw.h"
#include "XEB/publ/Values/Value_Variant_null.h"
#include "tests/XEB/Values/ValueTesting.h"

namespace xeb {
namespace {

using namespace TypeCode;
using namespace std::string_view_literals;
using test::Value;

TEST(VariantValue, EnvelopeIsTheCodeAndTheImage)
{
    struct Case {
        Value value;
        char const* envelope;
        uint32_t heldType;
        char const* literal;
    };
    // Kinds of varying size carry a four-byte length, lowest byte first, before their data: in the
    // array, 0a000000 announces the 10 bytes that follow. The long has its four bytes directly
    // after the type. JSON text keeps its own type code in the variant but comes back as a
    // `kString` value.
    Case const cases[] = {
        {toValue_long(5), "0805000000", kLong, "LONG'5'"},
        {test::make_value(kJSON, "[]"), "28040000005b005d00", kString, "'[]'"},
        {test::make_value(kVarBinary, "A"), "160100000041", kVarBinary, "VARBINARY'41'"},
        {JSON2Array("[true]", false),
         "270a000000"
         "02000000010000000001",
         kArray, "[BOOLEAN'true']"},
    };
    for (auto const& [value, envelope, heldType, literal] : cases) {
        Value_Variant variant;
        variant.put_VariantValue(value);
        EXPECT_EQ(test::to_hex(BytesOf(variant)), envelope);
        EXPECT_EQ(variant.get_VariantValueType(), value->get_Type());
        EXPECT_EQ(variant.get_VariantValue()->get_Type(), heldType);
        EXPECT_EQ(Variant2String(&variant), literal);
    }
}

TEST(VariantValue, RefusedKindLeavesTheContent)
{
    Value_Variant variant;
    variant.put_VariantValue(toValue_long(5));
    for (uint32_t const code : {kEnum8, kObjectPtr, kVariant})
        EXPECT_THROW(variant.put_VariantValue(test::make_value(code)), xFeatureError) << code;
    EXPECT_EQ(Variant2String(&variant), "LONG'5'");
}

TEST(VariantValue, NullEmptiesAPlainOneAndHidesANullableOne)
{
    Value_Variant plain;
    EXPECT_EQ(plain.get_VariantValue(), nullptr);
    plain.put_VariantValue(toValue_long(5));
    plain.put_IsNull(true);
    // A plain variant keeps the type here and the long falls to 0, whereas assigning a null value,
    // or nulling the raw kind below, leaves it `kEmpty`.
    EXPECT_EQ(Variant2String(&plain), "LONG'0'");
    plain.Assign(*test::make_value(kLong, true));
    EXPECT_EQ(plain.get_VariantValueType(), kEmpty);

    constexpr std::string_view kBytes = "{}";
    plain.put_VariantValue(new Value_Raw_Null_T<kJSONB>(kBytes.begin(), kBytes.end()));
    EXPECT_EQ(plain.get_VariantValueType(), kJSONB);
    plain.put_IsNull(true);
    EXPECT_EQ(plain.get_VariantValueType(), kEmpty);

    Value_Variant_null nullable;
    nullable.put_VariantValue(toValue_long(5));
    // A null pointer sets the null state here; the 5 stays underneath and reappears once that
    // state is cleared.
    nullable.put_VariantValue(nullptr);
    EXPECT_TRUE(nullable.get_IsNull());
    EXPECT_EQ(nullable.get_VariantValue(), nullptr);

    auto const packet = CreatePacket();
    nullable.To(packet.get(), false);
    EXPECT_TRUE(packet->get_Boolean()) << "the hidden value does not travel";
    nullable.put_IsNull(false);
    EXPECT_EQ(Variant2String(&nullable), "LONG'5'");
}

TEST(VariantValue, ShorterEnvelopeComesFirst)
{
    Value_Variant shorter;
    Value_Variant longer;
    shorter.put_VariantValue(toValue_short(9));
    longer.put_VariantValue(toValue_long(5));
    // The envelope's length decides before the numbers do: 9 as a short precedes 5 as a long.
    EXPECT_EQ(shorter.Compare(longer), -1);
    EXPECT_EQ(longer.Compare(shorter), 1);
}

TEST(VariantValue, MalformedEnvelopesRaise)
{
    // The `sv` suffix keeps the zero bytes that would end a C string. The second case is a long
    // with three of its four bytes. The error is expected when the content is read, not when the
    // bytes are put in.
    for (std::string_view const envelope :
         {"\x80"sv, "\10\5\0\0"sv, "\23\2\0"sv, "\23\xFF\xFF\xFF\xFF.."sv, "\16........"sv, "\x81\x48...."sv}) {
        Value_Variant variant;
        variant.put_String(envelope.begin(), envelope.end());
        EXPECT_EQ(test::thrown_code<xValueError>([&] { variant.get_VariantValue(); }), ErrorCode::kMalformedArray)
            << test::to_hex(envelope);
    }
}

TEST(VariantValue, EndlessNestingRaisesInsteadOfExhaustingTheStack)
{
    auto const image = [](std::string const& bytes) {
        auto const size = static_cast<uint32_t>(bytes.size());
        return std::string(reinterpret_cast<char const*>(&size), sizeof size) + bytes;
    };
    auto const nested = [&](int arrayCount) {
        std::string const arrayOfOneVariant("\46\0\0\0\1\0\0\0\0"sv);
        std::string envelope("\10\5\0\0\0"sv);
        // Builds from the inside out. A pass adds 18 bytes: two lengths of 4, the 9 bytes that
        // head the array, and the type byte. The envelope thus grows from 5 to 23 to 41.
        for (int i = 0; i < arrayCount; ++i)
            envelope = "\47" + image(arrayOfOneVariant + image(envelope));
        Value const variant = new Value_Variant;
        variant->FromBinaryRepresentation(image(envelope).data());
        return Variant2String(variant.get());
    };
    // 63 nested arrays must still be readable and 5000 must raise, so the depth limit lies between
    // them.
    EXPECT_EQ(nested(63).bytes(), std::string(63, '[') + "LONG'5'" + std::string(63, ']'));
    EXPECT_EQ(test::thrown_code<xValueError>([&] { nested(5000); }), ErrorCode::kMalformedArray);
}

TEST(VariantValue, MalformedPacketsChangeNothing)
{
    struct Case {
        uint32_t type;
        uint32_t count;
    };
    Value_Variant variant;
    variant.put_VariantValue(toValue_long(5));
    // The same variant serves all the cases, so `From` has to reject a bad count before it gives
    // up the old content.
    for (auto const [type, count] : {Case{kString, 3}, {kLLong, 3}, {kSound, 3}, {kLong, UINT32_MAX}}) {
        auto const packet = CreatePacket("UTF-8");
        packet->put_Boolean(false);
        packet->put_ULong(type);
        packet->put_ULong(count);
        packet->put_Data("abc", 3);
        EXPECT_EQ(test::thrown_code<xValueError>([&] { variant.From(packet.get(), false); }),
                  ErrorCode::kMalformedArray);
        EXPECT_EQ(Variant2String(&variant), "LONG'5'");
    }
}

TEST(VariantValue, ServerConvertsHeldTextForItsPeer)
{
    Value_Variant sent;
    sent.put_VariantValue(toValue_text(u"caf\u00E9"));
    auto const packet = CreatePacket("ISO-8859-1");
    sent.To(packet.get(), false);

    Value_Variant_null client;
    client.put_IsRemote(true);
    client.From(packet.get(), false);
    // The remote variant keeps the text in the packet's encoding, where é is the one byte E9, so
    // the length 4 counts single bytes. `received`, which is not remote, turns them back into the
    // bytes that were sent.
    EXPECT_EQ(BytesOf(client), "\30\4\0\0\0caf\xE9"sv);
    EXPECT_EQ(client.get_VariantValue()->get_Length(), 4u);

    client.To(packet.get(), false);
    Value_Variant received;
    received.From(packet.get(), false);
    EXPECT_EQ(BytesOf(received), BytesOf(sent));
    EXPECT_EQ(packet->get_Level(), 2);
}

} // namespace
} // namespace xeb
