#include "zelk/values/float_text.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace zelk::internal {
namespace {

__extension__ using wide = unsigned __int128;

constexpr int FRACTION_BITS = std::numeric_limits<double>::digits - 1;
constexpr uint64_t FRACTION_MASK = (uint64_t(1) << FRACTION_BITS) - 1;
constexpr uint64_t EXPONENT_MASK = 0x7FF;
/// A magnitude is its 53 bits over 2 to the power of this minus its biased exponent.
constexpr int ONE_SHIFT = 1023 + FRACTION_BITS;
/// The biased exponent of 2^53, from which on a magnitude has no fraction.
constexpr int LEAST_WHOLE_EXPONENT = ONE_SHIFT + 1;
/// The biased exponent of 1.
constexpr int ONE_EXPONENT = 1023;
/// The biased exponent of 2^-21: a smaller magnitude is below half of the last decimal, and rounds to zero.
constexpr int LEAST_ROUNDED_EXPONENT = 1023 - 21;
constexpr uint64_t DECIMALS_SCALE = 1'000'000;

/// The six digits of `decimals`, from 1 to 999,999, without the zeros at their end. Each digit is worked out by
/// multiplying, and they are written at once.
char* write_decimals(uint32_t decimals, char* out) noexcept
{
    static_assert(float_text_buffer::DECIMALS == 6);
    uint32_t const high = decimals / 1000;
    uint32_t const low = decimals % 1000;
    std::array<char, 6> const digits = {
        static_cast<char>('0' + high / 100),    static_cast<char>('0' + high / 10 % 10),
        static_cast<char>('0' + high % 10),     static_cast<char>('0' + low / 100),
        static_cast<char>('0' + low / 10 % 10), static_cast<char>('0' + low % 10),
    };
    std::memcpy(out, digits.data(), digits.size());
    size_t length = digits.size();
    while (digits[length - 1] == '0')
        --length;
    return out + length;
}

/// The text of a value whose magnitude is below 2^53, worked out from its exact binary form as "%f" does, with integer
/// arithmetic: whatever `std::to_chars` needs for a longer whole part is spared. Null for a greater magnitude.
char* write_short(double value, char* out) noexcept
{
    auto const raw = std::bit_cast<uint64_t>(value);
    auto const exponent = static_cast<int>((raw >> FRACTION_BITS) & EXPONENT_MASK);
    if (exponent >= LEAST_WHOLE_EXPONENT)
        return nullptr;

    uint64_t whole = 0;
    uint64_t decimals = 0;
    if (exponent >= ONE_EXPONENT) {
        // A whole number, as most numbers of a document are, is the digits of its integer alone.
        uint64_t const bits = (raw & FRACTION_MASK) | (FRACTION_MASK + 1);
        int const shift = ONE_SHIFT - exponent;
        if ((bits & ((uint64_t(1) << shift) - 1)) == 0) {
            if (std::signbit(value))
                *out++ = '-';
            return std::to_chars(out, out + std::numeric_limits<uint64_t>::digits10 + 1, bits >> shift).ptr;
        }
    }
    if (exponent >= LEAST_ROUNDED_EXPONENT) {
        // |value| = bits / 2^shift, exactly.
        uint64_t const bits = (raw & FRACTION_MASK) | (FRACTION_MASK + 1);
        int const shift = ONE_SHIFT - exponent;
        whole = shift >= 64 ? 0 : bits >> shift;
        if (shift > 0) {
            wide const mask = (wide(1) << shift) - 1;
            wide const scaled = (bits & mask) * wide(DECIMALS_SCALE);
            decimals = static_cast<uint64_t>(scaled >> shift);
            wide const rest = scaled & mask;
            wide const half = wide(1) << (shift - 1);
            if (rest > half || (rest == half && decimals % 2 != 0))
                ++decimals;
            if (decimals == DECIMALS_SCALE) {
                ++whole;
                decimals = 0;
            }
        }
    }

    bool const negative = std::signbit(value);
    if (negative)
        *out++ = '-';
    if (whole != 0 || negative || decimals == 0)
        out = std::to_chars(out, out + std::numeric_limits<uint64_t>::digits10 + 1, whole).ptr;
    if (decimals == 0)
        return out;
    *out++ = '.';
    return write_decimals(static_cast<uint32_t>(decimals), out);
}

} // namespace

std::string_view float_text(double value, float_text_buffer& buffer) noexcept
{
    char* const begin = buffer.chars.data();
    if (char const* const end = write_short(value, begin))
        return {begin, end};

    char* const end =
        std::to_chars(begin, begin + buffer.chars.size(), value, std::chars_format::fixed, float_text_buffer::DECIMALS)
            .ptr;
    std::string_view text(begin, end);
    text = text.substr(0, text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.remove_suffix(1);
    return text;
}

} // namespace zelk::internal
