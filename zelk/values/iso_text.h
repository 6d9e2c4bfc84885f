#pragma once

#include <cstdint>
#include <string>

// The pieces of which ISO 8601 texts are written.

namespace zelk::internal {

/// The digits of a fraction of a second that is counted in nanoseconds.
inline constexpr size_t FRACTION_DIGITS = 9;

/// The absolute value, which also the smallest number has here.
constexpr uint64_t magnitude_of(int64_t number) noexcept
{
    return number < 0 ? 0 - static_cast<uint64_t>(number) : static_cast<uint64_t>(number);
}

/// `number` in decimal, after as many zeros as it takes to fill `width`.
std::string zero_padded(uint64_t number, size_t width);

/// A point and the fraction of a second without its trailing zeros; nothing for 0.
std::string fraction_text(uint64_t nanoseconds);

} // namespace zelk::internal
