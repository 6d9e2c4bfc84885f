#pragma once

#include "XEB/publ/Core/ByteReader.h"
#include "XEB/publ/Values/I_Value.h"
#include "XEB/publ/Values/ValueBuffer.h"

#include <cstdint>
#include <string_view>

/// The bytes of the kinds of variable length: as views, in binary images and in packets.
namespace xeb {

class I_PacketRcv;
class I_PacketSnd;

inline std::string_view BytesOf(I_Value const& value)
{
    return {value.begin(), value.end()};
}

inline std::string_view AsBytes(std::u16string_view units)
{
    return {reinterpret_cast<char const*>(units.data()), units.size() * sizeof(char16_t)};
}

/// The whole units in `bytes`, which must be aligned for them.
inline std::u16string_view AsUnits(std::string_view bytes)
{
    return {reinterpret_cast<char16_t const*>(bytes.data()), bytes.size() / sizeof(char16_t)};
}

/// The first `limit` elements of `text`, or all when the limit is negative.
template <class Char>
std::basic_string_view<Char> Leading(std::basic_string_view<Char> text, int32_t limit)
{
    return limit < 0 ? text : text.substr(0, static_cast<size_t>(limit));
}

/// -1, 0 or 1 by the first byte that differs, else by the lengths.
int32_t CompareBytes(std::string_view left, std::string_view right);

/// -1, 0 or 1 by the first byte that differs over the shorter length, so that a run equals any run that it begins;
/// only an empty run comes before one that is not.
int32_t CompareLeadingBytes(std::string_view left, std::string_view right);

/// -1, 0 or 1 by the lengths, else by the first byte that differs.
int32_t CompareLengthsThenBytes(std::string_view left, std::string_view right);

/// A binary image of variable length is a 32-bit count and that many bytes.
inline constexpr uint32_t kImagePrefixSize = sizeof(uint32_t);
std::string_view BytesInImage(char const* image);
void WriteImage(std::string_view bytes, char* image);

/// Has `value` read the binary image that comes next, once all of it is known to be there.
void ReadImage(ByteReader& reader, I_Value& value);

/// Throws, through `onUnderrun` or else as `xStreamError`, unless `packet` still holds `count` bytes.
void CheckRemaining(I_PacketRcv const* packet, uint64_t count, ByteReader::UnderrunHandler onUnderrun = nullptr);

/// A block in a packet is a ULONG count and, unless that is 0, the bytes.
void SendBlock(I_PacketSnd* packet, std::string_view bytes);
ValueBuffer ReceiveBlock(I_PacketRcv* packet, ByteReader::UnderrunHandler onUnderrun = nullptr);

} // namespace xeb
