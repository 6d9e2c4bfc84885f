#pragma once

#include "zelk/values/String.h"

#include <chrono>

namespace zelk {

/// A span of time, as a signed 64-bit count of nanoseconds: up to about 292 years either way.
class WSHARED_API Duration : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Duration, .bit = CastBit::Duration, .type_casts = true, .shell_fields = 1,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable})

    static inline constinit meta_field<Integer> const $_ns{"_ns", 0};
    static inline constinit meta_property<Integer> const $$days{"days"};
    static inline constinit meta_property<Integer> const $$hours{"hours"};
    static inline constinit meta_property<Integer> const $$minutes{"minutes"};
    static inline constinit meta_property<Integer> const $$seconds{"seconds"};
    static inline constinit meta_property<Integer> const $$milliseconds{"milliseconds"};
    static inline constinit meta_property<Integer> const $$microseconds{"microseconds"};
    static inline constinit meta_property<Integer> const $$nanoseconds{"nanoseconds"};
    static inline constinit meta_property<Integer> const $$totalNanoseconds{"totalNanoseconds"};
    static inline constinit meta_method<Duration> const $fromDays{"fromDays"};
    static inline constinit meta_method<Duration> const $fromHours{"fromHours"};
    static inline constinit meta_method<Duration> const $fromMinutes{"fromMinutes"};
    static inline constinit meta_method<Duration> const $fromSeconds{"fromSeconds"};
    static inline constinit meta_method<Duration> const $fromMilliseconds{"fromMilliseconds"};
    static inline constinit meta_method<Duration> const $fromNanoseconds{"fromNanoseconds"};
    static inline constinit meta_method<String> const $toISOString{"toISOString"};

    /// Zero, which is shared.
    Duration();
    explicit Duration(int64_t nanoseconds);
    Duration(std::chrono::nanoseconds span) : Duration(span.count()) {}

    // These throw `Error::invalidArgument` for a span that does not fit.
    static Duration fromDays(int64_t days);
    static Duration fromHours(int64_t hours);
    static Duration fromMinutes(int64_t minutes);
    static Duration fromSeconds(int64_t seconds);
    static Duration fromMilliseconds(int64_t milliseconds);
    static Duration fromNanoseconds(int64_t nanoseconds);

    // The components, which add up to the span. None of a negative span is positive.
    int64_t days() const;
    int64_t hours() const;
    int64_t minutes() const;
    int64_t seconds() const;
    int64_t milliseconds() const;
    int64_t microseconds() const;
    int64_t nanoseconds() const;

    int64_t totalNanoseconds() const;
    operator std::chrono::nanoseconds() const { return std::chrono::nanoseconds(totalNanoseconds()); }

    /// "-P1DT2H3M4.5S". The seconds are always written, the other components only when they are not zero.
    String toISOString() const;
};

} // namespace zelk
