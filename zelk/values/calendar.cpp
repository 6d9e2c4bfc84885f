/*
 * Converts between calendar days and day counts by moving each date into the 400 years from a
 * cycle's start, then adding the cycles back.
 */
#include "zelk/values/calendar.h"

#include <chrono>

namespace zelk::internal {
namespace {

// The calendar repeats itself after one cycle, so `<chrono>` only ever sees the years of one.
constexpr int64_t YEARS_PER_CYCLE = 400;
constexpr int64_t DAYS_PER_CYCLE = 146'097;
constexpr int64_t MONTHS_PER_YEAR = 12;
constexpr int64_t MONTHS_PER_CYCLE = MONTHS_PER_YEAR * YEARS_PER_CYCLE;

} // namespace

int64_t days_since_epoch(calendar_day day) noexcept
{
    using namespace std::chrono;
    // Month 14 of 2023 gives 24,289 months: 5 cycles and 289 months, which is February of year 24.
    int64_t const elapsedMonths = day.year * MONTHS_PER_YEAR + day.month - 1;
    int64_t const cycles = floor_divide(elapsedMonths, MONTHS_PER_CYCLE);
    sys_days const first = (year(0) / January + months(elapsedMonths - cycles * MONTHS_PER_CYCLE)) / 1;
    return cycles * DAYS_PER_CYCLE + first.time_since_epoch().count() + day.day - 1;
}

calendar_day day_after_epoch(int64_t days) noexcept
{
    // Day -1 gives cycle -1 and day 146,096, which is 2369-12-31. Taking 400 years off leaves
    // 1969-12-31.
    int64_t const cycles = floor_divide(days, DAYS_PER_CYCLE);
    std::chrono::year_month_day const day(std::chrono::sys_days(std::chrono::days(days - cycles * DAYS_PER_CYCLE)));
    return {static_cast<int32_t>(cycles * YEARS_PER_CYCLE + static_cast<int>(day.year())),
            static_cast<uint8_t>(static_cast<unsigned>(day.month())),
            static_cast<uint8_t>(static_cast<unsigned>(day.day()))};
}

} // namespace zelk::internal
