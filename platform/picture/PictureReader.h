#pragma once

#include "platform/picture/Bitmap.h"
#include "platform/picture/PictureError.h"

#include <bit>
#include <cstring>
#include <string_view>

namespace platform {

[[noreturn]] inline void throwDamagedPicture(char const* reason)
{
    throw PictureError(PictureError::Code::Damaged, reason);
}

inline bool startsWith(Bytes data, std::string_view signature)
{
    return data.size() >= signature.size() && std::memcmp(data.data(), signature.data(), signature.size()) == 0;
}

/// Reads a picture file's numbers in its byte order, and throws rather than read past its end.
template <std::endian Order>
class PictureReader {
public:
    explicit PictureReader(Bytes data) : m_data(data) {}

    size_t position() const { return m_position; }
    bool atEnd() const { return m_position == m_data.size(); }

    Bytes take(size_t count)
    {
        if (count > m_data.size() - m_position)
            throwDamagedPicture("The picture's data ends too early.");
        m_position += count;
        return m_data.subspan(m_position - count, count);
    }

    void skip(size_t count) { take(count); }

    /// An unsigned number of up to four bytes.
    uint32_t number(size_t size)
    {
        Bytes const bytes = take(size);
        uint32_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = value << 8 | bytes[Order == std::endian::big ? i : size - 1 - i];
        return value;
    }

    uint8_t u8() { return static_cast<uint8_t>(number(1)); }
    uint16_t u16() { return static_cast<uint16_t>(number(2)); }
    uint32_t u32() { return number(4); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    int32_t i32() { return static_cast<int32_t>(u32()); }

private:
    Bytes m_data;
    size_t m_position = 0;
};

/// Item `x` of a row of 1, 2, 4 or 8-bit palette indexes, packed from each byte's high bits down.
inline uint8_t paletteIndex(Bytes row, size_t x, unsigned depth)
{
    size_t const bit = x * depth;
    return (row[bit / 8] >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
}

/// The bits of `value` that `mask` selects, scaled to the range of a byte.
inline uint8_t maskedChannel(uint32_t value, uint32_t mask)
{
    if (mask == 0)
        return 0;
    int const shift = std::countr_zero(mask);
    uint64_t const maximum = mask >> shift;
    return static_cast<uint8_t>((uint64_t((value & mask) >> shift) * 255 + maximum / 2) / maximum);
}

} // namespace platform
