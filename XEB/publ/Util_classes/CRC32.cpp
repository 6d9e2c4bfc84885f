#include "XEB/publ/Util_classes/CRC32.h"

#include <array>

namespace xeb {
namespace {

constexpr uint32_t kPolynomial = 0x04C11DB7;
constexpr uint32_t kTopBit = 0x80000000;
constexpr uint32_t kStride = 8;

/// `kTables[n][byte]` is the remainder of `byte` followed by `n` zero bytes. With it the bytes of
/// a stride are looked up independently of one another.
constexpr auto kTables = [] {
    std::array<std::array<uint32_t, 256>, kStride> tables{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t remainder = byte << 24;
        for (auto& table : tables) {
            for (int bit = 0; bit < 8; ++bit)
                remainder = (remainder << 1) ^ (remainder & kTopBit ? kPolynomial : 0);
            table[byte] = remainder;
        }
    }
    return tables;
}();

} // namespace

uint32_t CRC32(void const* data, uint32_t length)
{
    auto const* bytes = static_cast<unsigned char const*>(data);
    uint32_t crc = ~0U;
    for (; length >= kStride; length -= kStride, bytes += kStride) {
        crc = kTables[7][bytes[0] ^ (crc >> 24)] ^ kTables[6][bytes[1] ^ (crc >> 16 & 0xFF)] ^
              kTables[5][bytes[2] ^ (crc >> 8 & 0xFF)] ^ kTables[4][bytes[3] ^ (crc & 0xFF)] ^ kTables[3][bytes[4]] ^
              kTables[2][bytes[5]] ^ kTables[1][bytes[6]] ^ kTables[0][bytes[7]];
    }
    for (; length != 0; --length, ++bytes)
        crc = (crc << 8) ^ kTables[0][*bytes ^ (crc >> 24)];
    return ~crc;
}

} // namespace xeb
