#pragma once

#include <cstdint>

// Tests of eight bytes of text at once, for the bytes that a JSON string literal holds otherwise than as themselves.

namespace zelk::internal {

inline constexpr uint64_t EACH_BYTE_ONE = 0x0101010101010101;
inline constexpr uint64_t EACH_BYTE_HIGH_BIT = 0x8080808080808080;

/// Marks, with its high bit, each zero byte of the eight, and no byte below the first of them.
constexpr uint64_t zero_bytes(uint64_t eight) noexcept
{
    return (eight - EACH_BYTE_ONE) & ~eight & EACH_BYTE_HIGH_BIT;
}

/// Marks, with its high bit, each of the eight bytes that a string literal writes as an escape: a control character,
/// a quotation mark or a backslash. No byte below the first such byte is marked, so the lowest mark finds it.
constexpr uint64_t bytes_to_escape(uint64_t eight) noexcept
{
    uint64_t const belowSpace = (eight - EACH_BYTE_ONE * ' ') & ~eight & EACH_BYTE_HIGH_BIT;
    return belowSpace | zero_bytes(eight ^ (EACH_BYTE_ONE * '"')) | zero_bytes(eight ^ (EACH_BYTE_ONE * '\\'));
}

} // namespace zelk::internal
