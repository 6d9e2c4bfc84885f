/*
 * Implements an immutable range of integers as a value instance with three slots, and computes its
 * length, elements and membership from them on demand. `bounds` loads the slots for `length`,
 * `atOr` and `contains`, so that each call works on one set of numbers. Distances are taken in
 * unsigned arithmetic, because the span from `INT64_MIN` to `INT64_MAX` does not fit in `int64_t`.
 * Native construction goes through `make_range`, and the script's constructor turns a zero step
 * away before it gets there.
 */
#include "zelk/collections/Range.h"

#include "zelk/base/once.h"
#include "zelk/core/Error.h"
#include "zelk/values/value_class.h"

#include <compare>
#include <limits>
#include <string>
#include <tuple>

namespace zelk {

using namespace internal;

namespace {

/// The distance from `from` to `to`, which may exceed `INT64_MAX`.
constexpr uint64_t span(int64_t from, int64_t to) noexcept
{
    // Both ends are converted before the subtraction, so it wraps instead of overflowing: from -5
    // to 3 gives 8. The result is a distance only if `from` is not above `to`, so callers swap the
    // arguments for a negative step.
    return static_cast<uint64_t>(to) - static_cast<uint64_t>(from);
}

constexpr uint64_t magnitude(int64_t step) noexcept
{
    // Negating in unsigned form also covers `INT64_MIN`, which gives 2^63, where `-step` would
    // overflow.
    return step < 0 ? 0 - static_cast<uint64_t>(step) : static_cast<uint64_t>(step);
}

/// The three fields, each read once; a stored step of 0 reads as 1.
struct bounds {
    int64_t start;
    int64_t stop;
    int64_t step;

    explicit bounds(Range const& range)
        : start(integer_in_slot(range, Range::$_start.index)), stop(integer_in_slot(range, Range::$_stop.index)),
          step(integer_in_slot(range, Range::$_step.index))
    {
        // A step of 0 would make `length` divide by zero and `contains` take a remainder by zero.
        if (step == 0)
            step = 1;
    }

    int64_t length() const noexcept
    {
        // Has to come before the count: with equal ends the distance is 0, and `distance - 1`
        // would wrap to the largest number.
        if (step > 0 ? stop <= start : start <= stop)
            return 0;
        uint64_t const distance = step > 0 ? span(start, stop) : span(stop, start);
        // Rounds up without adding to the distance, which could wrap. From 0 to 9 by 2 it is (9 -
        // 1) / 2 + 1 = 5, for 0, 2, 4, 6 and 8.
        uint64_t const count = (distance - 1) / magnitude(step) + 1;
        return count > std::numeric_limits<int64_t>::max() ? std::numeric_limits<int64_t>::max()
                                                           : static_cast<int64_t>(count);
    }
};

Any make_range(int64_t start, int64_t stop, int64_t step)
{
    Range::getClass();
    // The values stand in the order of the slot indexes of `$_start`, `$_stop` and `$_step`, by
    // which they are read back.
    return make_value_instance(Range::descriptor, {start, stop, step == 0 ? 1 : step});
}

Any const& empty_range()
{
    static constinit once<Any> shared;
    // Calls `make_range` directly, since `Range()` would come back to this function.
    return shared.get("Range()", [] { return immortal(make_range(0, 0, 1)); });
}

/// The script's constructor, which refuses a step of 0 where native code takes it as 1.
Result<Range> construct(int64_t start, int64_t stop, int64_t step)
{
    if (step == 0)
        return Error("Range step cannot be zero.");
    return Range(start, stop, step);
}

std::strong_ordering order(Range const& a, Range const& b)
{
    // Compares the fields and not the elements, so the empty ranges 0 to 0 and 5 to 5 are unequal.
    return std::tuple(a.start(), a.stop(), a.step()) <=> std::tuple(b.start(), b.stop(), b.step());
}

} // namespace

Class<Range> const& Range::getClass()
{
    return describe_once<Range>([](class_builder& type) {
        describe_value_class<Range>(type)
            .extends<I_Sequence<Integer>>()
            .finalized()
            .doc("An immutable sequence of integers defined by start, stop and step.")
            .example_cpp("const Range r( 0, 10, 2 );")
            .example_js_py("zelk.Range( 0, 10, 2 )")
            .override_methods<I_Sequence<Integer>>(
                method(I_Sequence_Generic::$at, &Range::at, "self, index").doc("Returns element by index."),
                method(I_Sequence_Generic::$atOr, &Range::atOr, "self, index, def")
                    .doc("Returns element by index or default value."),
                method(I_Iterable_Generic::$contains, &Range::contains, "self, value")
                    .doc("Returns TRUE if the range contains the value."))
            .override_properties<I_Sequence<Integer>>(
                property(I_Sequence_Generic::$$__length__, &Range::length).doc("Count of elements in the range."))
            .methods(compare_method<Range, order>(), method(Any::$__display__, &Range::toISOString),
                     method(Any::$__init__, construct, "start, stop, step").independent().defaults(0, 0, 1),
                     method($toISOString, &Range::toISOString).doc("Returns string representation of the range."))
            .properties(property($$start, &Range::start).doc("The start of the range (inclusive)."),
                        property($$step, &Range::step).doc("The step between elements."),
                        property($$stop, &Range::stop).doc("The stop of the range (exclusive)."))
            .fields_persistent($_start, $_stop, $_step);
    });
}

Range::Range() : Any(empty_range()) {}

Range::Range(int64_t start, int64_t stop, int64_t step) : Any(make_range(start, stop, step)) {}

int64_t Range::start() const
{
    return integer_in_slot(*this, $_start.index);
}

int64_t Range::stop() const
{
    return integer_in_slot(*this, $_stop.index);
}

int64_t Range::step() const
{
    int64_t const step = integer_in_slot(*this, $_step.index);
    return step == 0 ? 1 : step;
}

int64_t Range::length() const
{
    return bounds(*this).length();
}

Integer Range::at(int64_t index) const
{
    return atOr(index, 0);
}

Integer Range::atOr(int64_t index, Integer const& fallback) const
{
    bounds const range(*this);
    int64_t const count = range.length();
    // With five elements, -1 becomes 4, while -6 becomes -1 and gets the fallback. The sum cannot
    // overflow, as the count is never negative.
    if (index < 0)
        index += count;
    if (index < 0 || index >= count)
        return fallback;
    // A negative step works by wrapping: start 10, step -3 and index 2 add 2^64 - 6, which gives
    // 4. The index is below the count here, so the true element lies between the ends and fits in
    // `int64_t`.
    uint64_t const offset = static_cast<uint64_t>(range.step) * static_cast<uint64_t>(index);
    return static_cast<int64_t>(static_cast<uint64_t>(range.start) + offset);
}

bool Range::contains(Integer const& value) const
{
    int64_t const number = value.value();
    // Binds by position, so these names depend on the order in which `bounds` declares its fields.
    auto const [first, bound, stride] = bounds(*this);
    if (stride > 0 ? number < first || number >= bound : number <= bound || number > first)
        return false;
    // The test above has settled which number is larger. Counting down from 10 by 3, the value 4
    // is 6 away and belongs; 5 is 5 away, leaves 2 and does not.
    return (stride > 0 ? span(first, number) : span(number, first)) % magnitude(stride) == 0;
}

String Range::toISOString() const
{
    std::string text = "range(" + std::to_string(start()) + ", " + std::to_string(stop());
    if (step() != 1)
        text += ", " + std::to_string(step());
    return result_text(text + ")");
}

} // namespace zelk
