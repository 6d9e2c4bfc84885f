// How the text values travel between a client and a server: the byte count and, unless that is 0, whether the text is
// single-byte and then its bytes.

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Converter.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/ScratchBuffer.h"
#include "XEB/publ/Values/Value_string.h"

namespace xeb {
namespace {

/// The places that the two internal errors name; they are part of the errors' text.
constexpr char kErrorFile[] = "XEB/publ/Values/XEB_Value_String";
constexpr uint32_t kReceiveErrorLine = 1658;
constexpr uint32_t kSendErrorLine = 1798;

void Send(I_PacketSnd* packet, std::string_view bytes, bool isSingleByte)
{
    auto const count = static_cast<uint32_t>(bytes.size());
    packet->put_ULong(count);
    if (count == 0)
        return;
    packet->put_Boolean(isSingleByte);
    packet->put_Data(bytes.data(), count);
}

/// Reads what `Send` wrote and hands it to `use`. An empty text comes with the form `emptyIsSingleByte`.
template <class Use>
void Receive(I_PacketRcv* packet, bool emptyIsSingleByte, Use use)
{
    uint32_t const count = packet->get_ULong();
    if (count == 0)
        return use(std::string_view(), emptyIsSingleByte);

    bool const isSingleByte = packet->get_Boolean();
    CheckRemaining(packet, count);
    ScratchBuffer<char> bytes(count);
    packet->get_Data(bytes.data(), count);
    use(std::string_view(bytes.data(), count), isSingleByte);
}

/// The converter for the single-byte text of a peer.
I_Converter* PeerConverter(I_Localizable const& localizable, I_Packet const& packet)
{
    I_Converter* const converter = localizable.get_IOConverter();
    return converter ? converter : packet.get_Converter();
}

} // namespace

void Value_string::To(I_PacketSnd* packet, bool) const
{
    StPacketLevel const level(packet);
    if (get_IsRemote())
        To_OnClientSide(packet);
    else
        To_OnServerSide(packet);
}

void Value_string::To_OnClientSide(I_PacketSnd* packet) const
{
    Send(packet, Bytes(), m_isSingleByte);
}

void Value_string::To_OnServerSide(I_PacketSnd* packet) const
{
    if (Bytes().empty() || (m_isSingleByte && packet->get_SingleByteText()))
        return Send(packet, Bytes(), m_isSingleByte);
    if (!packet->get_SingleByteText())
        return To_OnServerSide_U(packet);

    I_Converter* const converter = PeerConverter(*m_localizable, *packet);
    auto const limit = static_cast<int32_t>(EncodedSizeLimit(get_Length(), converter));
    ScratchBuffer<char> encoded(limit + 1);
    Send(packet, {encoded.data(), Encode(encoded.data(), limit, converter)}, true);
}

void Value_string::To_OnServerSide_U(I_PacketSnd* packet) const
{
    WithUnits([packet](std::u16string_view units) {
        I_Converter* const converter = packet->get_Converter();
        if (!converter)
            return Send(packet, AsBytes(units), false);

        // The peer's wide characters take four bytes at most; what they leave of the block is zero.
        size_t const size = units.size() * sizeof(char32_t);
        ScratchBuffer<char> wide(size);
        int32_t status = ConversionStatus::kOk;
        converter->FromUTF16(wide.data(), static_cast<int32_t>(size), units.data(), LengthOf(units), status);
        if (status > ConversionStatus::kOk)
            ThrowInternalError(ErrorCode::kInternal, kErrorFile, "xeb::Value_string::To_OnServerSide_U",
                               kSendErrorLine);
        Send(packet, {wide.data(), size}, false);
    });
}

void Value_string::From(I_PacketRcv* packet, bool)
{
    if (get_IsRemote())
        From_OnClientSide(packet);
    else
        From_OnServerSide(packet);
}

void Value_string::From_OnClientSide(I_PacketRcv* packet)
{
    Receive(packet, packet->get_SingleByteText(),
            [this](std::string_view bytes, bool isSingleByte) { Load(bytes, isSingleByte); });
}

void Value_string::From_OnServerSide(I_PacketRcv* packet)
{
    Receive(packet, false, [&](std::string_view bytes, bool isSingleByte) {
        if (!isSingleByte)
            return From_OnServerSide_U(packet, bytes);

        int32_t const count = LengthOf(bytes);
        ScratchBuffer<char16_t> units(count + 1);
        char16_t const* const end = m_localizable->ToUTF16(bytes.data(), count, units.data(), count + 1,
                                                           PeerConverter(*m_localizable, *packet));
        Load(AsBytes({units.data(), end}), false);
    });
}

void Value_string::From_OnServerSide_U(I_PacketRcv* packet, std::string_view received)
{
    I_Converter* const converter = packet->get_Converter();
    if (!converter || received.empty())
        return Load(received, false);

    int32_t const count = LengthOf(received);
    ScratchBuffer<char16_t> units(count + 1);
    int32_t status = ConversionStatus::kOk;
    int32_t const length = converter->ToUTF16(units.data(), count + 1, received.data(), count, status);
    if (status > ConversionStatus::kOk)
        ThrowInternalError(ErrorCode::kInternal, kErrorFile, "xeb::Value_string::From_OnServerSide_U",
                           kReceiveErrorLine);

    // The zeros that fill the sender's block are no part of the text.
    std::u16string_view const text(units.data(), length);
    Load(AsBytes(text.substr(0, text.find_last_not_of(u'\0') + 1)), false);
}

} // namespace xeb
