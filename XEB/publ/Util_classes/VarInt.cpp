/*
 * Packs unsigned numbers into bytes and unpacks them. `PutVarInt64` fills its target from the last
 * byte back to the first, while `Decode` reads forward and serves all the readers.
 */
#include "XEB/publ/Util_classes/VarInt.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace xeb {
namespace {

constexpr unsigned kMoreFollows = 0x80;
constexpr unsigned kGroupMask = 0x7F;
constexpr int kGroupBits = 7;
constexpr int kMaxGroups = kMaxVarIntLength - 1;
constexpr int kNinthByteBits = 8;

uint8_t Decode(unsigned char const* source, uint64_t& value)
{
    uint64_t groups = 0;
#pragma GCC unroll 8
    for (int index = 0; index < kMaxGroups; ++index) {
        // The bytes 0x82 0x2C give 2, then 2 * 128 + 44 = 300.
        groups = groups << kGroupBits | (source[index] & kGroupMask);
        if (!(source[index] & kMoreFollows)) {
            value = groups;
            return static_cast<uint8_t>(index + 1);
        }
    }
    // Eight groups make 56 bits; the ninth byte adds a full 8, for 64.
    value = groups << kNinthByteBits | source[kMaxGroups];
    return kMaxVarIntLength;
}

} // namespace

int PutVarInt64(unsigned char* target, uint64_t value)
{
    // `value | 1` makes zero take one byte. 300 has 9 bits, so (9 + 6) / 7 = 2. From 57 bits on
    // the length is 9.
    int const groupsNeeded = (static_cast<int>(std::bit_width(value | 1)) + kGroupBits - 1) / kGroupBits;
    int const length = std::min(groupsNeeded, kMaxVarIntLength);

    if (length == kMaxVarIntLength) {
        target[length - 1] = static_cast<unsigned char>(value);
        value >>= kNinthByteBits;
    } else {
        target[length - 1] = static_cast<unsigned char>(value & kGroupMask);
        value >>= kGroupBits;
    }
    // The cast keeps the low 8 bits, of which the top one is forced on.
    for (int index = length - 2; index >= 0; --index, value >>= kGroupBits)
        target[index] = static_cast<unsigned char>(value | kMoreFollows);
    return length;
}

uint8_t GetVarInt64(unsigned char const* source, uint64_t* value)
{
    return Decode(source, *value);
}

uint8_t GetVarInt32_(unsigned char const* source, uint32_t* value)
{
    uint64_t wide = 0;
    uint8_t const length = Decode(source, wide);
    *value = static_cast<uint32_t>(std::min<uint64_t>(wide, std::numeric_limits<uint32_t>::max()));
    return length;
}

uint32_t ReadVarInt32(ByteReader& reader)
{
    // Zero padding ends a number that is cut short, because a zero byte has no follow-on bit.
    unsigned char padded[kMaxVarIntLength] = {};
    std::copy_n(reader.get_Rest().begin(), std::min(reader.get_Remaining(), sizeof padded), padded);
    uint32_t value = 0;
    // For a number cut short, the length passed on is one more than the bytes that remained.
    reader.Skip(GetVarInt32_(padded, &value));
    return value;
}

} // namespace xeb
