#pragma once

#include "zelk/values/String.h"

#include <chrono>

namespace zelk {

/// One day of the proleptic Gregorian calendar, without a time or a zone.
///
/// The constructors check nothing. Calling the class refuses the year 0, and a month or a day that no date has.
class WSHARED_API Date : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Date, .bit = CastBit::Date, .type_casts = true, .shell_fields = 1,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable})

    static inline constinit meta_property<Integer> const $$year{"year"};
    static inline constinit meta_property<Integer> const $$month{"month"};
    static inline constinit meta_property<Integer> const $$day{"day"};
    static inline constinit meta_method<String> const $toISOString{"toISOString"};

    /// 1970-01-01, which is shared.
    Date();
    Date(int32_t year, uint8_t month, uint8_t day);
    Date(std::chrono::year_month_day day);

    /// Today in UTC, whatever the local zone.
    static Date currentDate();

    int32_t year() const;
    uint8_t month() const;
    uint8_t day() const;

    /// Keeps the low 16 bits of the year.
    operator std::chrono::year_month_day() const;

    /// "2000-12-31". The year has at least four digits, after a minus sign if it is negative.
    String toISOString() const;
};

} // namespace zelk
