#pragma once

#include <cstdint>

// The packed forms in which files and keys hold dates and times. The packed numbers are in calendar order.
// Packing checks nothing: each field is cut to its width.

namespace xeb {

/// From the top: the signed year in 23 bits, the month in 4, the day in 5. 0 is the empty date.
struct DateEncoded {
    static constexpr int32_t kMonthShift = 5;
    static constexpr int32_t kYearShift = 9;
    static constexpr uint32_t kDayMask = 0x1F;
    static constexpr uint32_t kMonthMask = 0xF;

    static constexpr int32_t kMinYear = INT32_MIN >> kYearShift;
    static constexpr int32_t kMaxYear = INT32_MAX >> kYearShift;
    static constexpr uint16_t kMaxMonth = 12;
    static constexpr uint16_t kMaxDay = 31;

    int32_t encoded = 0;

    static constexpr DateEncoded Pack(int32_t year, uint32_t month, uint32_t day)
    {
        return {year << kYearShift | static_cast<int32_t>((month & kMonthMask) << kMonthShift | (day & kDayMask))};
    }

    constexpr int32_t year() const { return encoded >> kYearShift; }
    constexpr uint16_t month() const { return encoded >> kMonthShift & kMonthMask; }
    constexpr uint16_t day() const { return encoded & kDayMask; }

    bool operator==(DateEncoded const&) const = default;
};

/// From the top: the hours in 5 bits, the minutes and seconds in 6 each, the milliseconds in 15. 0 is midnight.
struct TimeEncoded {
    static constexpr int32_t kSecondsShift = 15;
    static constexpr int32_t kMinutesShift = 21;
    static constexpr int32_t kHoursShift = 27;
    static constexpr uint32_t kMillisecondsMask = 0x7FFF;
    static constexpr uint32_t kSixtiethsMask = 0x3F;

    /// The whole of hour 24 is a valid time.
    static constexpr uint16_t kMaxHours = 24;
    static constexpr uint16_t kMaxMinutes = 59;
    static constexpr uint16_t kMaxSeconds = 59;
    static constexpr uint16_t kMaxMilliseconds = 999;

    uint32_t encoded = 0;

    static constexpr TimeEncoded Pack(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t milliseconds)
    {
        return {hours << kHoursShift | (minutes & kSixtiethsMask) << kMinutesShift |
                (seconds & kSixtiethsMask) << kSecondsShift | (milliseconds & kMillisecondsMask)};
    }

    constexpr uint16_t hours() const { return static_cast<uint16_t>(encoded >> kHoursShift); }
    constexpr uint16_t minutes() const { return encoded >> kMinutesShift & kSixtiethsMask; }
    constexpr uint16_t seconds() const { return encoded >> kSecondsShift & kSixtiethsMask; }
    constexpr uint16_t milliseconds() const { return encoded & kMillisecondsMask; }

    bool operator==(TimeEncoded const&) const = default;
};

/// The date in the high 32 bits and the time in the low ones.
struct DateTimeEncoded {
    static constexpr int32_t kDateShift = 32;

    int64_t encoded = 0;

    static constexpr DateTimeEncoded Pack(DateEncoded date, TimeEncoded time)
    {
        return {int64_t{date.encoded} << kDateShift | time.encoded};
    }

    constexpr DateEncoded date() const { return {static_cast<int32_t>(encoded >> kDateShift)}; }
    constexpr TimeEncoded time() const { return {static_cast<uint32_t>(encoded)}; }

    bool operator==(DateTimeEncoded const&) const = default;
};

} // namespace xeb
