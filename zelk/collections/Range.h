#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/collections/I_Sequence.h"
#include "zelk/values/Integer.h"

namespace zelk {

/// The integers from `start` up to, and not including, `stop`, `step` apart; with a negative step they count down.
/// Elements are computed on demand, and a range never changes once made: threads share one without a lock.
///
/// The arithmetic is that of unsigned 64-bit numbers, so a range may span the whole of `int64_t`. A length beyond
/// `INT64_MAX` reads as `INT64_MAX`.
class WSHARED_API Range : public virtual I_Cloneable, public virtual I_Immutable, public virtual I_Sequence<Integer> {
    ZELK_HANDLE(Range, .bit = CastBit::Range, .type_casts = true)

    static inline constinit meta_field<Integer> const $_start{"_start", 0};
    static inline constinit meta_field<Integer> const $_stop{"_stop", 1};
    static inline constinit meta_field<Integer> const $_step{"_step", 2};
    static inline constinit meta_property<Integer> const $$start{"start"};
    static inline constinit meta_property<Integer> const $$step{"step"};
    static inline constinit meta_property<Integer> const $$stop{"stop"};
    static inline constinit meta_method<String> const $toISOString{"toISOString"};

    /// The empty range from 0 to 0, which every default handle shares.
    Range();
    /// From 0 up to `stop`.
    template <internal::native_integer T>
    explicit Range(T stop) : Range(0, static_cast<int64_t>(stop), 1)
    {}
    /// A `step` of 0 is taken as 1.
    Range(int64_t start, int64_t stop, int64_t step = 1);

    // A field that holds no Integer reads as 0, and the step then as 1; so does a step of 0.
    int64_t start() const;
    int64_t stop() const;
    int64_t step() const;

    int64_t length() const;
    bool isEmpty() const { return length() == 0; }

    /// A negative index counts from the end. Outside the range `at` gives 0 and `atOr` the fallback.
    Integer at(int64_t index) const;
    Integer atOr(int64_t index, Integer const& fallback) const;

    bool contains(Integer const& value) const;

    /// "range(0, 10, 2)", the step left out when it is 1.
    String toISOString() const;
};

} // namespace zelk
