#pragma once

#include <cstdint>

// The proleptic Gregorian calendar for every year that a Date can hold, where `<chrono>` stops at 16 bits.

namespace zelk::internal {

inline constexpr int64_t SECONDS_PER_MINUTE = 60;
inline constexpr int64_t SECONDS_PER_HOUR = 60 * SECONDS_PER_MINUTE;
inline constexpr int64_t SECONDS_PER_DAY = 24 * SECONDS_PER_HOUR;
inline constexpr int64_t NANOSECONDS_PER_SECOND = 1'000'000'000;

struct calendar_day {
    int32_t year;
    uint8_t month;
    uint8_t day;
};

/// The quotient rounded toward minus infinity. `divisor` must be positive.
template <class T>
constexpr T floor_divide(T dividend, T divisor) noexcept
{
    return dividend / divisor - (dividend % divisor < 0 ? 1 : 0);
}

/// The days since 1970-01-01. A month or a day beyond its range carries over.
int64_t days_since_epoch(calendar_day day) noexcept;

/// The inverse. The year of that day must fit.
calendar_day day_after_epoch(int64_t days) noexcept;

} // namespace zelk::internal
