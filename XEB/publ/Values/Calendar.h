#pragma once

#include "XEB/publ/Values/DateEncodings.h"
#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// True for the empty date, and for a month from 1 to 12 with any day but 0: 31 February passes.
WSHARED_API bool CheckDateValueLimits(DateEncoded const& date);

/// True up to 24:59:59.999.
WSHARED_API bool CheckTimeValueLimits(TimeEncoded const& time);

/// The local date and time, packed or in fields.
WSHARED_API int32_t GetCurrentDate();
WSHARED_API void GetCurrentDate(int32_t& year, uint16_t& month, uint16_t& day);
WSHARED_API void GetCurrTime(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& milliseconds);
WSHARED_API int64_t GetCurrentDateTime();
WSHARED_API void GetCurrentDateTime(int32_t& year, uint16_t& month, uint16_t& day, uint16_t& hours, uint16_t& minutes,
                                    uint16_t& seconds, uint16_t& milliseconds);

/// Packs a text of the form "YYYY-MM-DD" with any separators. Throws `std::out_of_range` when it ends before the day.
WSHARED_API DateEncoded GetDate(char const* text);

/// The date of this release of the library.
WSHARED_API DateEncoded GetBuildDate();

/// A serial number of the day in the Gregorian calendar; only differences mean something. A year below 70 counts
/// from 2000, and one from 70 to 199 from 1900.
WSHARED_API int32_t GetDaysCount(int32_t year, uint16_t month, uint16_t day);

/// The seconds from the packed date-time `earlier` to `later`, ignoring their milliseconds.
WSHARED_API int64_t GetDateTimeDifference(int64_t later, int64_t earlier);

/// The Julian date of a moment of the Gregorian calendar.
WSHARED_API double GetJDate(int32_t year, int32_t month, int32_t day, int32_t hours, int32_t minutes, int32_t seconds);

/// The seconds that the local wall clock has advanced since it showed 1970-01-01 00:00:00.
WSHARED_API int64_t GetUnixTimeStamp();

/// The microseconds since 1970-01-01 00:00:00 UTC.
WSHARED_API uint64_t GetUnixTime_Microseconds();

} // namespace xeb
