/*
 * Represents a span of time as one signed count of nanoseconds and derives everything else from
 * it. The factories for larger units multiply into that count with an overflow check, and addition
 * and subtraction check theirs too. The component getters cut the count up with division and
 * remainder, which in C++ round toward zero, so each component has the sign of the span or is
 * zero. toISOString joins their magnitudes and writes the sign once, in front.
 */
#include "zelk/values/Duration.h"

#include "zelk/values/calendar.h"
#include "zelk/values/iso_text.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/value_class.h"

namespace zelk {

using namespace internal;

namespace {

// The units, in nanoseconds.
constexpr int64_t MICROSECOND = 1000;
constexpr int64_t MILLISECOND = 1000 * MICROSECOND;
constexpr int64_t SECOND = NANOSECONDS_PER_SECOND;
constexpr int64_t MINUTE = SECONDS_PER_MINUTE * SECOND;
constexpr int64_t HOUR = SECONDS_PER_HOUR * SECOND;
// A day is 86,400,000,000,000 nanoseconds, so 106,751 days still fit in 64 bits and 106,752 do
// not.
constexpr int64_t DAY = SECONDS_PER_DAY * SECOND;

// The maker has to use the constructor that takes a count, since Duration() itself reads this
// shared value.
Any const& zero_duration()
{
    static constinit once<Any> shared;
    return shared.get("Duration()", [] { return immortal(Duration(0)); });
}

Duration from_units(int64_t count, int64_t unit)
{
    int64_t total = 0;
    // On overflow the builtin leaves the wrapped product in total, so total may be used only after
    // this check. The Error carries the count as the caller gave it.
    if (__builtin_mul_overflow(count, unit, &total))
        throw Error::invalidArgument(count);
    return Duration(total);
}

/// The sum, or with `Subtracts` the difference. None when `other` is no Duration.
template <bool Subtracts>
Any combine(Duration const& self, Any const& other)
{
    // A foreign operand gives None and a sum that does not fit gives an Error as the returned
    // value; neither throws, unlike from_units.
    auto const span = Duration::cast(other);
    if (!span)
        return {};
    int64_t const left = self.totalNanoseconds();
    int64_t const right = span.unwrap().totalNanoseconds();
    int64_t total = 0;
    // The difference is taken directly and not as the sum with a negated operand, because the
    // smallest count has no negation: -1 minus it is the largest int64_t, which fits.
    if (Subtracts ? __builtin_sub_overflow(left, right, &total) : __builtin_add_overflow(left, right, &total))
        return Error::invalidArgument(other);
    return Duration(total);
}

std::strong_ordering order(Duration const& a, Duration const& b)
{
    return a.totalNanoseconds() <=> b.totalNanoseconds();
}

/// The script constructor, whose declared result is any value.
Any construct(int64_t nanoseconds)
{
    return Duration(nanoseconds);
}

// Drops the sign, because toISOString has already written it before the "P".
std::string component_text(int64_t count, char unit)
{
    return count == 0 ? std::string() : std::to_string(magnitude_of(count)) + unit;
}

} // namespace

// Only the count is listed as a persistent field; the properties are worked out from it at each
// read, so no stored component can disagree with the span.
Class<Duration> const& Duration::getClass()
{
    return describe_once<Duration>([](class_builder& type) {
        describe_value_class<Duration>(type)
            .finalized()
            .initial_value(Duration())
            .doc("A fixed span of time measured in nanoseconds.")
            .example_cpp("const auto span = Duration::fromSeconds( 90 );")
            .example_js_py("zelk.Duration.fromSeconds( 90 )")
            .methods(method(Any::$__add__, combine<false>), compare_method<Duration, order>(),
                     method(Any::$__display__, &Duration::toISOString),
                     method(Any::$__init__, construct, "nanoseconds").independent(),
                     method(Any::$__sub__, combine<true>), method($fromDays, &Duration::fromDays, "days").independent(),
                     method($fromHours, &Duration::fromHours, "hours").independent(),
                     method($fromMilliseconds, &Duration::fromMilliseconds, "milliseconds").independent(),
                     method($fromMinutes, &Duration::fromMinutes, "minutes").independent(),
                     method($fromNanoseconds, &Duration::fromNanoseconds, "nanoseconds").independent(),
                     method($fromSeconds, &Duration::fromSeconds, "seconds").independent(),
                     method($toISOString, &Duration::toISOString).doc("The ISO 8601 representation of the duration."))
            .properties(property($$days, &Duration::days).doc("The days component."),
                        property($$hours, &Duration::hours).doc("The hours component (0-23)."),
                        property($$minutes, &Duration::minutes).doc("The minutes component (0-59)."),
                        property($$seconds, &Duration::seconds).doc("The seconds component (0-59)."),
                        property($$milliseconds, &Duration::milliseconds).doc("The milliseconds component (0-999)."),
                        property($$microseconds, &Duration::microseconds).doc("The microseconds component (0-999)."),
                        property($$nanoseconds, &Duration::nanoseconds).doc("The nanoseconds component (0-999)."),
                        property($$totalNanoseconds, &Duration::totalNanoseconds).doc("The whole span in nanoseconds."))
            .fields_persistent($_ns);
    });
}

Duration::Duration() : Any(zero_duration()) {}

Duration::Duration(int64_t nanoseconds) : Any(make_value_instance(descriptor, {nanoseconds})) {}

Duration Duration::fromDays(int64_t days)
{
    return from_units(days, DAY);
}

Duration Duration::fromHours(int64_t hours)
{
    return from_units(hours, HOUR);
}

Duration Duration::fromMinutes(int64_t minutes)
{
    return from_units(minutes, MINUTE);
}

Duration Duration::fromSeconds(int64_t seconds)
{
    return from_units(seconds, SECOND);
}

Duration Duration::fromMilliseconds(int64_t milliseconds)
{
    return from_units(milliseconds, MILLISECOND);
}

// Takes the count as it is: with no multiplication there is nothing to overflow, and any int64_t
// is a valid span.
Duration Duration::fromNanoseconds(int64_t nanoseconds)
{
    return Duration(nanoseconds);
}

// The largest unit takes no remainder first, so it is the one component without an upper bound of
// its own.
int64_t Duration::days() const
{
    return totalNanoseconds() / DAY;
}

int64_t Duration::hours() const
{
    // The remainder is taken before the division: 26 hours leave 2 hours after whole days, which
    // gives 2.
    return totalNanoseconds() % DAY / HOUR;
}

int64_t Duration::minutes() const
{
    // A span of -90 minutes leaves -30 minutes after whole hours, so this gives -30 while hours
    // gives -1.
    return totalNanoseconds() % HOUR / MINUTE;
}

int64_t Duration::seconds() const
{
    return totalNanoseconds() % MINUTE / SECOND;
}

int64_t Duration::milliseconds() const
{
    // For 1.234567891 seconds this gives 234, microseconds gives 567 and nanoseconds gives 891.
    return totalNanoseconds() % SECOND / MILLISECOND;
}

int64_t Duration::microseconds() const
{
    return totalNanoseconds() % MILLISECOND / MICROSECOND;
}

int64_t Duration::nanoseconds() const
{
    return totalNanoseconds() % MICROSECOND;
}

int64_t Duration::totalNanoseconds() const
{
    return integer_in_slot(*this, $_ns.index);
}

String Duration::toISOString() const
{
    int64_t const total = totalNanoseconds();
    string_builder text;
    // The sign comes from the whole count, because the seconds lose it when they are zero:
    // -500,000,000 nanoseconds have 0 seconds and give "-PT0.5S". The "T" can be written without a
    // test since the seconds always follow it.
    text << (total < 0 ? "-P" : "P") << component_text(days(), 'D') << u'T' << component_text(hours(), 'H')
         << component_text(minutes(), 'M') << std::to_string(magnitude_of(seconds()))
         << fraction_text(magnitude_of(total % SECOND)) << u'S';
    return text.build();
}

} // namespace zelk
