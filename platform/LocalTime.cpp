#include "platform/LocalTime.h"

#include <ctime>

namespace platform {

LocalTime localTimeNow()
{
    constexpr int32_t kBaseYear = 1900;
    constexpr long kNanosecondsPerMillisecond = 1'000'000;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    tm fields{};
    localtime_r(&now.tv_sec, &fields);
    return {
        .year = kBaseYear + fields.tm_year,
        .month = static_cast<uint16_t>(fields.tm_mon + 1),
        .day = static_cast<uint16_t>(fields.tm_mday),
        .hours = static_cast<uint16_t>(fields.tm_hour),
        .minutes = static_cast<uint16_t>(fields.tm_min),
        .seconds = static_cast<uint16_t>(fields.tm_sec),
        .milliseconds = static_cast<uint16_t>(now.tv_nsec / kNanosecondsPerMillisecond),
    };
}

} // namespace platform
