/*
 * Writes items to a packet and reads them back, checking order, types, refused reads and the count
 * of items. A packet is a queue: reads take items from the front in the order they were put, and
 * more can be put after it has been read empty.
 */
#include "XEB/publ/Core/I_Packet.h"

#include "XEB/publ/Util_classes/StringConversion.h"
#include "tests/XEB/support/Sibling.h"

namespace xeb {
namespace {

using namespace std::literals;

TEST(MemoryPacket, GivesItsItemsBackInOrder)
{
    auto const packet = CreatePacket();
    packet->put_Short(-2);
    // The null inside the text must survive, so the views are compared by length.
    packet->put_String(String(u"é\0z"sv));
    packet->put_String("");
    packet->put_Data("ab", 2);
    packet->put_Data("cd", 2);
    packet->put_Double(0.1);
    packet->put_DatabaseReference(UINT64_MAX);

    String text = "a longer text";
    char bytes[5] = {};
    EXPECT_EQ(packet->get_Short(), -2);
    packet->get_String(text);
    EXPECT_EQ(text.view(), u"é\0z"sv);
    packet->get_String(text);
    EXPECT_EQ(text, "");
    // Reads of data need not match the writes: "ab" and "cd" come back as "abc" and "d". The
    // zeroed fifth byte ends the string.
    packet->get_Data(bytes, 3);
    packet->get_Data(bytes + 3, 1);
    EXPECT_STREQ(bytes, "abcd");
    // What remains is the double and the reference, eight bytes each.
    EXPECT_EQ(packet->get_RemainingBytes(), 16u);
    EXPECT_EQ(packet->get_Double(), 0.1);
    EXPECT_EQ(packet->get_DatabaseReference(), UINT64_MAX);

    packet->put_Boolean(true);
    EXPECT_TRUE(packet->get_Boolean());
}

TEST(MemoryPacket, ARefusedReadConsumesNothing)
{
    auto const packet = CreatePacket();
    packet->put_Data("ab", 2);
    packet->put_ULong(7);

    char bytes[6];
    // Only two bytes of data come before the number, so a read of six fails and takes neither.
    EXPECT_EQ(test::thrown_code<xStreamError>([&] { packet->get_Data(bytes, 6); }), ErrorCode::kEndOfStream);
    packet->get_Data(bytes, 2);
    // The item is unsigned, and a read as another type leaves it for the next call.
    EXPECT_THROW(packet->get_Long(), xStreamError);
    EXPECT_EQ(packet->get_ULong(), 7u);
    EXPECT_EQ(test::thrown_code<xStreamError>([&] { packet->get_ULong(); }), ErrorCode::kEndOfStream);
}

TEST(MemoryPacket, CountsAnObjectAsOneAndKnowsItsPeer)
{
    auto const packet = CreatePacket("UTF-16BE", true);
    packet->put_Byte(1);
    {
        StPacketLevel const object(packet.get());
        packet->put_Byte(2);
        packet->put_Byte(3);
    }
    // The level is 2 for the first byte and the object, whose own two bytes are not counted.
    EXPECT_EQ(packet->get_Level(), 2);

    EXPECT_TRUE(packet->get_SingleByteText());
    EXPECT_EQ(StFromUTF16(u"a", 1, packet->get_Converter()).view(), "\0a"sv);
    EXPECT_EQ(CreatePacket()->get_Converter(), nullptr);
}

} // namespace
} // namespace xeb
