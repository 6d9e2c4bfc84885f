/*
 * Keeps a time of day as one packed integer, an offset and a zone name in the three slots of a
 * value instance. New readings are packed by make_time, while the default constructor shares one
 * midnight; the getters shift and cut the parts back out. Calls through the class description go
 * through construct, which checks the ranges first. Comparison, conversion to std::chrono and the
 * ISO text are all built on the getters.
 */
#include "zelk/values/Time.h"

#include "zelk/values/calendar.h"
#include "zelk/values/iso_text.h"
#include "zelk/values/string_builder.h"
#include "zelk/values/value_class.h"

#include <tuple>

namespace zelk {

using namespace internal;

namespace {

// The packed word: a byte each for the hour, the minute and the second, 32 bits of nanoseconds, and two flags.
constexpr int MINUTE_SHIFT = 8;
constexpr int SECOND_SHIFT = 16;
// Nanoseconds fill bits 24 to 55, so even an unchecked 32-bit value cannot reach the flags above.
constexpr int NANOSECONDS_SHIFT = 24;
constexpr int64_t FOLD = int64_t{1} << 56;
// Tells an offset of 0 from no offset at all.
constexpr int64_t HAS_OFFSET = int64_t{1} << 57;

constexpr uint8_t LAST_HOUR = 23;
constexpr uint8_t LAST_MINUTE = 59;
// A leap second, written as 60, is refused by construct.
constexpr uint8_t LAST_SECOND = 59;

/// `offset` and `zone` may be None.
Any make_time(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds, Any const& offset, Any const& zone,
              uint8_t fold)
{
    // The parts are widened before they are shifted, or the high bits of the nanoseconds would be
    // lost. 01:02:03 becomes 1 + 2 * 256 + 3 * 65536 = 197121.
    int64_t const reading = hour | int64_t{minute} << MINUTE_SHIFT | int64_t{second} << SECOND_SHIFT |
                            int64_t{nanoseconds} << NANOSECONDS_SHIFT;
    int64_t const flags = (fold % 2 != 0 ? FOLD : 0) | (is_plain_none(offset) ? 0 : HAS_OFFSET);
    // The order of the values must match the slot numbers 0, 1 and 2 of the fields in the class.
    return make_value_instance(Time::descriptor, {reading | flags, offset, zone});
}

Any const& midnight()
{
    // Made on first use and kept for good. Its offset slot holds 0, but HAS_OFFSET is not set, so
    // it has no offset and equals Time(0, 0, 0).
    static constinit once<Any> shared;
    return shared.get("Time()", [] { return immortal(make_value_instance(Time::descriptor, {0, 0, String()})); });
}

int64_t packed_word(Time const& time)
{
    return integer_in_slot(time, Time::$_packed.index);
}

Any construct(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds, Option<Integer> const& offset,
              Option<String> const& zone, uint8_t fold)
{
    // The parts are unsigned, so upper bounds are enough. A bad part comes back as an Error value
    // instead of an instance.
    if (hour > LAST_HOUR || minute > LAST_MINUTE || second > LAST_SECOND || nanoseconds >= NANOSECONDS_PER_SECOND)
        return Error(String("Invalid time: {}:{}:{}.{}.").arg(hour, minute, second, nanoseconds));
    return make_time(hour, minute, second, nanoseconds, offset, zone, fold);
}

// Orders by what the clock shows, not by the moment: 10:00+02:00 comes after 09:00+00:00, although
// it is the earlier moment.
std::strong_ordering order(Time const& a, Time const& b)
{
    // HAS_OFFSET is the higher bit, so at the same reading times without an offset come first, and
    // the fold decides after that.
    auto const reading = [](Time const& time) {
        return std::tuple(time.hour(), time.minute(), time.second(), time.nanoSeconds(),
                          packed_word(time) & (HAS_OFFSET | FOLD));
    };
    auto const zone = [](Time const& time) {
        return std::pair(time.timeZone().toStdString(), time.timeZoneOffset().unwrap_or(0).value());
    };
    auto const byReading = reading(a) <=> reading(b);
    // The zone is fetched only for equal readings; its name counts before its offset. A missing
    // offset can stand in as 0, since the flags have already told the two apart.
    return byReading != 0 ? byReading : zone(a) <=> zone(b);
}

std::string offset_text(int64_t offset)
{
    // The magnitude is split and the sign written apart, so that division does not yield negative
    // parts. 19800 gives 5 hours and 1800 / 60 = 30 minutes, "+05:30", and -19800 gives "-05:30".
    uint64_t const seconds = magnitude_of(offset);
    return (offset < 0 ? '-' : '+') + zero_padded(seconds / SECONDS_PER_HOUR, 2) + ':' +
           zero_padded(seconds % SECONDS_PER_HOUR / SECONDS_PER_MINUTE, 2);
}

} // namespace

Class<Time> const& Time::getClass()
{
    // The description links script calls to the functions above: order becomes the comparison, and
    // construct the initializer, whose defaults give midnight without a zone.
    return describe_once<Time>([](class_builder& type) {
        describe_value_class<Time>(type)
            .finalized()
            .initial_value(Time())
            .doc("The hours, minutes, seconds and nanoseconds since midnight.")
            .annotation("@cppNativeName", "std::chrono::hh_mm_ss<std::chrono::nanoseconds>")
            .example_cpp("const Time time( 23, 59, 59 );")
            .example_js_py("zelk.Time( 23, 59, 59 )")
            .methods(compare_method<Time, order>(), method(Any::$__display__, &Time::toISOString),
                     method(Any::$__init__, construct, "hour, minute, second, nanoseconds, tzoff, tzname, fold")
                         .independent()
                         .defaults(0, 0, 0, 0, None(), None(), 0),
                     method($toISOString, &Time::toISOString))
            .properties(
                property($$hour, &Time::hour).doc("The hour part of the time."),
                property($$minute, &Time::minute).doc("The minute part of the time."),
                property($$second, &Time::second).doc("The second part of the time."),
                property($$nanoSeconds, &Time::nanoSeconds).doc("The nanosecond part of the time."),
                property($$timeZone, &Time::timeZone).doc("The abbreviation of the time zone."),
                property($$timeZoneOffset, &Time::timeZoneOffset).doc("Seconds east of UTC."),
                property($$fold).getter(&Time::fold).doc("Tells apart the wall times that occur twice; see PEP 495."))
            .fields_persistent($_packed, $_offset, $_timezone);
    });
}

Time::Time() : Any(midnight()) {}

// Both empty values are None, so HAS_OFFSET stays clear.
Time::Time(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds)
    : Any(make_time(hour, minute, second, nanoseconds, {}, {}, 0))
{}

// An offset given here is never None, so 0 also sets HAS_OFFSET and is written as "+00:00".
Time::Time(uint8_t hour, uint8_t minute, uint8_t second, uint32_t nanoseconds, int32_t offset, String const& zone,
           uint8_t fold)
    : Any(make_time(hour, minute, second, nanoseconds, offset, zone, fold))
{}

// The accessors of hh_mm_ss return magnitudes and keep the sign in is_negative(), which is not
// read here.
Time::Time(std::chrono::hh_mm_ss<std::chrono::nanoseconds> const& time)
    : Time(static_cast<uint8_t>(time.hours().count()), static_cast<uint8_t>(time.minutes().count()),
           static_cast<uint8_t>(time.seconds().count()), static_cast<uint32_t>(time.subseconds().count()))
{}

uint8_t Time::hour() const
{
    // The cast keeps the lowest byte, so no mask is needed; the getters below shift their part
    // down and cut it off the same way.
    return static_cast<uint8_t>(packed_word(*this));
}

uint8_t Time::minute() const
{
    return static_cast<uint8_t>(packed_word(*this) >> MINUTE_SHIFT);
}

uint8_t Time::second() const
{
    return static_cast<uint8_t>(packed_word(*this) >> SECOND_SHIFT);
}

uint32_t Time::nanoSeconds() const
{
    // Keeping 32 bits also drops the two flags.
    return static_cast<uint32_t>(packed_word(*this) >> NANOSECONDS_SHIFT);
}

uint8_t Time::fold() const
{
    return (packed_word(*this) & FOLD) != 0 ? 1 : 0;
}

String Time::timeZone() const
{
    // A slot that holds None gives an empty text.
    return String::cast(loaded_slot_value(*this, $_timezone.index)).unwrap_or({});
}

Option<Integer> Time::timeZoneOffset() const
{
    // The flag decides, not the slot, which may hold None or, for the shared midnight, 0.
    if ((packed_word(*this) & HAS_OFFSET) == 0)
        return {};
    return integer_in_slot(*this, $_offset.index);
}

Time::operator std::chrono::hh_mm_ss<std::chrono::nanoseconds>() const
{
    using namespace std::chrono;
    // The parts are added up and split anew, so 75 seconds become 1 minute and 15 seconds.
    return hh_mm_ss(hours(hour()) + minutes(minute()) + seconds(second()) + nanoseconds(nanoSeconds()));
}

String Time::toISOString() const
{
    string_builder text;
    text << zero_padded(hour(), 2) << u':' << zero_padded(minute(), 2) << u':' << zero_padded(second(), 2)
         << fraction_text(nanoSeconds());
    // An offset of 0 is written as well. The zone name and the fold do not appear, so two times
    // that differ only in these have the same text.
    if (auto const offset = timeZoneOffset())
        text << offset_text(offset.unwrap().value());
    return text.build();
}

} // namespace zelk
