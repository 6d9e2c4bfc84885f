#include "XEB/publ/Values/ValueBytes.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/I_Packet.h"
#include "XEB/publ/Values/StoredNumber.h"

#include <algorithm>

namespace xeb {
namespace {

bool HasVariableImage(I_Value const& value)
{
    switch (value.get_Category()) {
    case VALUE_CATEGORY::String:
    case VALUE_CATEGORY::Binary:
    case VALUE_CATEGORY::Variant:
    case VALUE_CATEGORY::Array: return true;
    default: return false;
    }
}

} // namespace

int32_t CompareBytes(std::string_view left, std::string_view right)
{
    int const order = left.compare(right);
    return (order > 0) - (order < 0);
}

int32_t CompareLeadingBytes(std::string_view left, std::string_view right)
{
    if (left.empty() || right.empty())
        return int32_t{!left.empty()} - int32_t{!right.empty()};
    size_t const shorter = std::min(left.size(), right.size());
    return CompareBytes(left.substr(0, shorter), right.substr(0, shorter));
}

int32_t CompareLengthsThenBytes(std::string_view left, std::string_view right)
{
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return CompareBytes(left, right);
}

std::string_view BytesInImage(char const* image)
{
    return {image + kImagePrefixSize, LoadNumber<uint32_t>(image)};
}

void WriteImage(std::string_view bytes, char* image)
{
    StoreNumber(image, static_cast<uint32_t>(bytes.size()));
    bytes.copy(image + kImagePrefixSize, bytes.size());
}

void ReadImage(ByteReader& reader, I_Value& value)
{
    auto const* const image = reinterpret_cast<char const*>(reader.get_Rest().data());
    reader.Skip(HasVariableImage(value) ? reader.Read<uint32_t>() : value.get_BinaryRepresentationByteLength());
    value.FromBinaryRepresentation(image);
}

void CheckRemaining(I_PacketRcv const* packet, uint64_t count, ByteReader::UnderrunHandler onUnderrun)
{
    if (count <= packet->get_RemainingBytes())
        return;
    if (onUnderrun)
        onUnderrun();
    throw xStreamError(ErrorCode::kEndOfStream);
}

void SendBlock(I_PacketSnd* packet, std::string_view bytes)
{
    auto const count = static_cast<uint32_t>(bytes.size());
    packet->put_ULong(count);
    if (count > 0)
        packet->put_Data(bytes.data(), count);
}

ValueBuffer ReceiveBlock(I_PacketRcv* packet, ByteReader::UnderrunHandler onUnderrun)
{
    uint32_t const count = packet->get_ULong();
    CheckRemaining(packet, count, onUnderrun);

    ValueBuffer block(count);
    if (count > 0)
        packet->get_Data(block.data(), count);
    block.SetLength(count);
    return block;
}

} // namespace xeb
