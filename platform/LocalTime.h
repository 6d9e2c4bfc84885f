#pragma once

#include <cstdint>

namespace platform {

/// A reading of the wall clock in the local time zone. Months and days count from 1.
struct LocalTime {
    int32_t year;
    uint16_t month;
    uint16_t day;
    uint16_t hours;
    uint16_t minutes;
    uint16_t seconds;
    uint16_t milliseconds;
};

LocalTime localTimeNow();

} // namespace platform
