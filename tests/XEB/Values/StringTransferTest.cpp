/*
 * Checks the packet form of text values: a byte count, a single-byte flag, then the bytes. `Put`
 * and `Take` write and read that form directly, so that `To` and `From` are each tested against
 * known bytes and not merely against each other. One packet serves both directions, and what is
 * written to it is read back from it. A local value converts to and from the encoding of the
 * packet, while a remote one hands the bytes on.
 */
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/Value_JSON_null.h"
#include "tests/XEB/Values/ValueTesting.h"

namespace xeb {
namespace {

/// One text as a packet holds it.
struct Wire {
    bool isSingleByte;
    std::string bytes;

    bool operator==(Wire const&) const = default;
};

// Writes the fields in the order in which `Take` reads them. The count is in bytes, whatever the
// width of a character.
void Put(I_PacketSnd& packet, Wire const& wire)
{
    packet.put_ULong(static_cast<uint32_t>(wire.bytes.size()));
    packet.put_Boolean(wire.isSingleByte);
    packet.put_Data(wire.bytes.data(), static_cast<uint32_t>(wire.bytes.size()));
}

Wire Take(I_PacketRcv& packet)
{
    std::string bytes(packet.get_ULong(), '\0');
    bool const isSingleByte = packet.get_Boolean();
    packet.get_Data(bytes.data(), static_cast<uint32_t>(bytes.size()));
    return {isSingleByte, bytes};
}

TEST(StringTransfer, ServerSpeaksWhatThePeerWants)
{
    using namespace std::string_literals;
    struct Case {
        char const* wideEncoding;
        bool singleByte;
        char const* ioEncoding;
        char16_t const* text;
        Wire wire;
    };
    // A wide text goes out in the packet's wide encoding, or in UTF-16 if that is null; with
    // `singleByte` set, UTF-32LE gives way to the I/O encoding. U+1F600 is two UTF-16 units, so it
    // takes 2 * 4 bytes in UTF-32LE, of which the last four stay zero and add nothing to the text
    // read back.
    Case const cases[] = {
        {nullptr, false, "UTF-8", u"a\u65E5", {false, "a\0\xE5\x65"s}},
        {"UTF-32LE", false, "UTF-8", u"a\u65E5", {false, "a\0\0\0\xE5\x65\0\0"s}},
        {"UTF-32LE", false, "UTF-8", u"\U0001F600", {false, "\0\xF6\1\0\0\0\0\0"s}},
        {nullptr, true, "UTF-8", u"\u65E5\u672C", {true, "\u65E5\u672C"}},
        {"UTF-32LE", true, "ISO-8859-1", u"\u00E9", {true, "\xE9"}},
        {"ISO-8859-1", true, "", u"\u00E9", {true, "\xE9"}},
    };
    for (auto const& [wideEncoding, singleByte, ioEncoding, text, wire] : cases) {
        SCOPED_TRACE(test::to_hex(wire.bytes));
        auto const localizable = GetLocalizableSys_Shared()->Clone();
        localizable->put_IOEncoding(ioEncoding);
        auto const packet = CreatePacket(wideEncoding, singleByte);

        Value_string sent(4, localizable);
        sent.put_String(text);
        sent.To(packet.get(), false);
        EXPECT_EQ(packet->get_Level(), 1);
        EXPECT_EQ(Take(*packet), wire);

        Put(*packet, wire);
        // It starts null and with room for no characters, so `From` has to enlarge the buffer and
        // clear the null state.
        Value_string_null received(0, localizable);
        received.From(packet.get(), false);
        EXPECT_FALSE(received.get_IsNull());
        EXPECT_EQ(received.get_String(), text);
    }
}

TEST(StringTransfer, ClientPassesEitherFormOnUnchanged)
{
    // The lone byte E9 is not valid UTF-8, and the 600 bytes exceed the room for one character; a
    // conversion or a cut would show in the bytes sent on.
    for (Wire const& wire : {Wire{true, "caf\xE9!"}, {false, std::string(600, 'x')}}) {
        auto const packet = CreatePacket("UTF-32LE", true);
        Put(*packet, wire);
        Value_string value(1);
        value.put_IsRemote(true);
        value.From(packet.get(), false);
        EXPECT_EQ(value.get_IsSingleByte(), wire.isSingleByte);
        value.To(packet.get(), false);
        EXPECT_EQ(Take(*packet), wire);
    }
}

TEST(StringTransfer, EmptyTextIsItsCountAlone)
{
    for (bool const remote : {false, true}) {
        auto const packet = CreatePacket(nullptr, true);
        Value_JSON_null value;
        value.put_IsRemote(remote);
        value.To(packet.get(), false);
        // Gives `From` an old text to clear.
        value.put_String("[1]");
        value.From(packet.get(), false);
        EXPECT_EQ(packet->get_RemainingBytes(), 0u);
        EXPECT_EQ(value.get_Length(), 0u);
        EXPECT_EQ(value.get_IsSingleByte(), remote);
    }
}

TEST(StringTransfer, FailuresLeaveTheTextAndTheLevelInOrder)
{
    Value_string value(4);
    value.put_String("kept");

    auto const lying = CreatePacket();
    // The count promises bytes that never follow. It has to be refused before the old text is
    // given up.
    lying->put_ULong(UINT32_MAX);
    lying->put_Boolean(false);
    EXPECT_THROW(value.From(lying.get(), false), xStreamError);
    EXPECT_EQ(value.get_String(), "kept");

    // This encoding's signature does not fit into the block.
    auto const packet = CreatePacket("UTF-32");
    EXPECT_EQ(test::thrown_code<xInternalError>([&] { value.To(packet.get(), false); }), ErrorCode::kInternal);
    // The level is back at 1 even though `To` threw halfway.
    EXPECT_EQ(packet->get_Level(), 1);
}

} // namespace
} // namespace xeb
