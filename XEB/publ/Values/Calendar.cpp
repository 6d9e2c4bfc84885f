/*
 * Reads the local clock, packs and checks dates and times, and counts the days and seconds between
 * them. The current moment, packed or in fields, comes from a single read of the platform clock,
 * so its fields belong together. Differences in seconds rest on a day count whose starting point
 * cancels out in the subtraction. The microsecond count uses the standard system clock instead.
 */
#include "XEB/publ/Values/Calendar.h"

#include "XEB/publ/Util_classes/NumberText.h"
#include "platform/LocalTime.h"

#include <chrono>
#include <cmath>
#include <string_view>

namespace xeb {
namespace {

// GetDate reads this by position, so the year, month and day must stay at offsets 0, 5 and 8.
constexpr char kBuildDate[] = "2026-12-26";

constexpr int64_t kSecondsPerDay = 24 * 60 * 60;
constexpr int32_t kFebruary = 2;

constexpr int64_t SecondsOfDay(int64_t hours, int64_t minutes, int64_t seconds)
{
    return (hours * 60 + minutes) * 60 + seconds;
}

int64_t SecondsCount(DateTimeEncoded moment)
{
    DateEncoded const date = moment.date();
    TimeEncoded const time = moment.time();
    // The 64-bit kSecondsPerDay widens the product, which for present-day dates is far beyond 32
    // bits.
    return GetDaysCount(date.year(), date.month(), date.day()) * kSecondsPerDay +
           SecondsOfDay(time.hours(), time.minutes(), time.seconds());
}

} // namespace

bool CheckDateValueLimits(DateEncoded const& date)
{
    // The day needs no upper bound, since its 5 bits end at 31, but the 4 bits of the month could
    // also hold 13 to 15.
    return date.encoded == 0 || (date.month() >= 1 && date.month() <= DateEncoded::kMaxMonth && date.day() != 0);
}

bool CheckTimeValueLimits(TimeEncoded const& time)
{
    return time.hours() <= TimeEncoded::kMaxHours && time.minutes() <= TimeEncoded::kMaxMinutes &&
           time.seconds() <= TimeEncoded::kMaxSeconds && time.milliseconds() <= TimeEncoded::kMaxMilliseconds;
}

int32_t GetCurrentDate()
{
    return DateTimeEncoded{GetCurrentDateTime()}.date().encoded;
}

void GetCurrentDate(int32_t& year, uint16_t& month, uint16_t& day)
{
    uint16_t unused = 0;
    GetCurrentDateTime(year, month, day, unused, unused, unused, unused);
}

void GetCurrTime(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& milliseconds)
{
    int32_t unusedYear = 0;
    uint16_t unused = 0;
    GetCurrentDateTime(unusedYear, unused, unused, hours, minutes, seconds, milliseconds);
}

int64_t GetCurrentDateTime()
{
    platform::LocalTime const now = platform::localTimeNow();
    DateEncoded const date = DateEncoded::Pack(now.year, now.month, now.day);
    TimeEncoded const time = TimeEncoded::Pack(now.hours, now.minutes, now.seconds, now.milliseconds);
    return DateTimeEncoded::Pack(date, time).encoded;
}

void GetCurrentDateTime(int32_t& year, uint16_t& month, uint16_t& day, uint16_t& hours, uint16_t& minutes,
                        uint16_t& seconds, uint16_t& milliseconds)
{
    platform::LocalTime const now = platform::localTimeNow();
    year = now.year;
    month = now.month;
    day = now.day;
    hours = now.hours;
    minutes = now.minutes;
    seconds = now.seconds;
    milliseconds = now.milliseconds;
}

DateEncoded GetDate(char const* text)
{
    std::string_view const date = text ? text : "";
    // A null text counts as empty, and substr throws for an offset past the end. The separators at
    // offsets 4 and 7 are skipped unread.
    return DateEncoded::Pack(ParseLong(date.substr(0, 4)), ParseULong(date.substr(5, 2)),
                             ParseULong(date.substr(8, 2)));
}

DateEncoded GetBuildDate()
{
    return GetDate(kBuildDate);
}

int32_t GetDaysCount(int32_t shortYear, uint16_t month, uint16_t day)
{
    int64_t year = shortYear;
    if (year < 200)
        year += year >= 70 ? 1900 : 2000;

    // Every month is first given 31 days. A leap day counts from the March of its year.
    int64_t days = 365 * year + 31 * (month - 1) + day;
    // Takes back what the earlier months fall short of 31 days: for March (12 + 23) / 10 = 3, so
    // 62 becomes 59, which is 31 + 28. In January and February the year steps back instead, so
    // that its own leap day is not counted yet.
    if (month > kFebruary)
        days -= (4 * month + 23) / 10;
    else
        --year;
    // Adds a day for every fourth year and takes off the century years without a leap day: the
    // last term is 15 for both 1999 and 2000, and 16 for 2100.
    return static_cast<int32_t>(days + year / 4 - (year / 100 + 1) * 3 / 4);
}

int64_t GetDateTimeDifference(int64_t later, int64_t earlier)
{
    return SecondsCount({later}) - SecondsCount({earlier});
}

double GetJDate(int32_t year, int32_t month, int32_t day, int32_t hours, int32_t minutes, int32_t seconds)
{
    // The formula of Meeus, whose year starts with March.
    bool const isBeforeMarch = month <= kFebruary;
    int64_t const shiftedYear = int64_t{year} - (isBeforeMarch ? 1 : 0);
    int64_t const shiftedMonth = int64_t{month} + (isBeforeMarch ? 12 : 0);
    int64_t const gregorianCorrection = 2 - shiftedYear / 100 + shiftedYear / 400;
    double const days = std::trunc(365.25 * (shiftedYear + 4716)) + std::trunc(30.6001 * (shiftedMonth + 1)) + day +
                        gregorianCorrection;
    // A Julian day starts at noon, hence the half. Noon on 1 January 2000 is month 13 of 1999:
    // 2452653 + 428 + 1 - 13 = 2453069, less 1524.5 plus 0.5 gives 2451545.
    return days - 1524.5 + static_cast<double>(SecondsOfDay(hours, minutes, seconds)) / kSecondsPerDay;
}

int64_t GetUnixTimeStamp()
{
    constexpr DateTimeEncoded kEpoch = DateTimeEncoded::Pack(DateEncoded::Pack(1970, 1, 1), {});
    return GetDateTimeDifference(GetCurrentDateTime(), kEpoch.encoded);
}

uint64_t GetUnixTime_Microseconds()
{
    auto const sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count());
}

} // namespace xeb
