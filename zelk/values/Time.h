#pragma once

#include "zelk/types/None.h"
#include "zelk/values/String.h"

#include <chrono>

namespace zelk {

/// A reading of a clock, optionally with the offset and the name of its zone.
///
/// The constructors check nothing. Calling the class refuses a part that is out of its range.
class WSHARED_API Time : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Time, .bit = CastBit::Time, .type_casts = true, .shell_fields = 3,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable})

    static inline constinit meta_field<Integer> const $_packed{"_packed", 0};
    static inline constinit meta_field<Integer> const $_offset{"_offset", 1};
    static inline constinit meta_field<String> const $_timezone{"_timezone", 2};
    static inline constinit meta_property<Integer> const $$hour{"hour"};
    static inline constinit meta_property<Integer> const $$minute{"minute"};
    static inline constinit meta_property<Integer> const $$second{"second"};
    static inline constinit meta_property<Integer> const $$nanoSeconds{"nanoSeconds"};
    static inline constinit meta_property<String> const $$timeZone{"timeZone"};
    static inline constinit meta_property<Option<Integer>> const $$timeZoneOffset{"timeZoneOffset"};
    static inline constinit meta_property<Option<Integer>> const $$fold{"fold"};
    static inline constinit meta_method<String> const $toISOString{"toISOString"};

    /// Midnight without a zone, which is shared.
    Time();
    Time(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds = 0);
    /// `offset` counts seconds east of UTC. Of `fold` the lowest bit is kept.
    Time(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds, int32_t offset, String const& zone,
         uint8_t fold);
    /// Ignores the sign.
    Time(std::chrono::hh_mm_ss<std::chrono::nanoseconds> const& time);

    uint8_t hour() const;
    uint8_t minute() const;
    uint8_t second() const;
    uint32_t nanoSeconds() const;
    /// 1 for the later of two moments at which the clock shows this reading.
    uint8_t fold() const;
    /// Empty without a name.
    String timeZone() const;
    Option<Integer> timeZoneOffset() const;

    /// Drops the zone and the fold. A part beyond its range carries over.
    operator std::chrono::hh_mm_ss<std::chrono::nanoseconds>() const;

    /// "23:59:59.5+05:30", with the fraction and the offset only where there is one.
    String toISOString() const;
};

} // namespace zelk
