#pragma once

#include "zelk/values/Date.h"
#include "zelk/values/Time.h"

#include <algorithm>
#include <chrono>

namespace zelk {

/// A calendar date with a clock time. The two stay as they were given: nothing normalises them against the offset, and
/// they are ordered by date and then by time, whatever the offsets.
class WSHARED_API DateTime : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(DateTime, .bit = CastBit::DateTime, .type_casts = true, .shell_fields = 2,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable})

    static inline constinit meta_property<Date> const $$date{"date"};
    static inline constinit meta_property<Time> const $$time{"time"};
    static inline constinit meta_method<DateTime> const $fromISOString{"fromISOString"};
    static inline constinit meta_method<String> const $toISOString{"toISOString"};

    template <class Rep, class Period>
    using time_point = std::chrono::sys_time<std::chrono::duration<Rep, Period>>;

    /// 1970-01-01T00:00:00 without a zone, which is shared.
    DateTime();
    DateTime(Date const& date, Time const& time);

    /// That instant in UTC, down to the nanosecond.
    template <std::signed_integral Rep, class Period>
    DateTime(time_point<Rep, Period> instant)
        : Any(fromTicks(instant.time_since_epoch().count(), {Period::num, Period::den}))
    {}

    /// That many seconds after 1970-01-01T00:00:00 UTC. Beyond the years of a Date it is their first or last second.
    static DateTime fromEpochUTC(int64_t seconds);
    /// In whole seconds.
    static DateTime currentDateTimeUTC();

    /// Reads "YYYY-MM-DDThh:mm:ss", then a fraction and an offset if there are any. The separators and the ranges are
    /// not checked, and a tail that begins with no sign is ignored. The result always has an offset.
    static Result<DateTime> fromISOString(String const& text);

    Date date() const;
    Time time() const;

    /// The instant that this names with its offset, rounded down to a tick; the first or the last time point when it
    /// lies beyond them. A part beyond its range carries over.
    template <std::signed_integral Rep, class Period>
    operator time_point<Rep, Period>() const
    {
        int64_t const count = std::clamp<int64_t>(toTicks({Period::num, Period::den}), std::numeric_limits<Rep>::min(),
                                                  std::numeric_limits<Rep>::max());
        return time_point<Rep, Period>(std::chrono::duration<Rep, Period>(static_cast<Rep>(count)));
    }

    /// The text of the date, "T", and the text of the time.
    String toISOString() const;

private:
    /// The length of a tick, as a fraction of seconds.
    struct Tick {
        int64_t numerator;
        int64_t denominator;
    };

    static DateTime fromTicks(int64_t count, Tick tick);
    int64_t toTicks(Tick tick) const;
};

} // namespace zelk
