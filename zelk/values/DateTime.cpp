#include "zelk/values/DateTime.h"

#include "zelk/values/calendar.h"
#include "zelk/values/iso_text.h"
#include "zelk/values/value_class.h"

#include <optional>

namespace zelk {

using namespace internal;

namespace {

__extension__ using wide = __int128;

constinit meta_field<Date> const $_date{"_date", 0};
constinit meta_field<Time> const $_time{"_time", 1};

constexpr std::string_view DIGITS = "0123456789";
/// What every text begins with. Only the places of the digits count.
constexpr std::string_view LAYOUT = "YYYY-MM-DDThh:mm:ss";

Any const& default_date_time()
{
    static constinit once<Any> shared;
    return shared.get("DateTime()", [] { return immortal(DateTime(Date(), Time())); });
}

std::optional<uint32_t> read_number(std::string_view digits) noexcept
{
    uint32_t number = 0;
    for (char const digit : digits) {
        if (digit < '0' || digit > '9')
            return std::nullopt;
        number = number * 10 + (digit - '0');
    }
    return number;
}

/// Takes a point and its digits off the front of `rest`, and answers their nanoseconds.
uint32_t take_fraction(std::string_view& rest)
{
    if (!rest.starts_with('.'))
        return 0;
    size_t const end = std::min(rest.find_first_not_of(DIGITS, 1), rest.size());
    std::string digits(rest.substr(1, end - 1));
    digits.resize(FRACTION_DIGITS, '0');
    rest.remove_prefix(end);
    return *read_number(digits);
}

/// The seconds of "+HH", "+HHMM" or "+HH:MM", with either sign; 0 for a text without a sign.
std::optional<int32_t> read_offset(std::string_view zone) noexcept
{
    if (!zone.starts_with('+') && !zone.starts_with('-'))
        return 0;
    std::string_view const clock = zone.substr(1);
    bool const hasMinutes = clock.size() == 4 || (clock.size() == 5 && clock[2] == ':');
    if (!hasMinutes && clock.size() != 2)
        return std::nullopt;
    auto const hours = read_number(clock.substr(0, 2));
    auto const minutes = hasMinutes ? read_number(clock.substr(clock.size() - 2)) : 0;
    if (!hours || !minutes)
        return std::nullopt;
    auto const seconds = static_cast<int32_t>(*hours * SECONDS_PER_HOUR + *minutes * SECONDS_PER_MINUTE);
    return zone.starts_with('-') ? -seconds : seconds;
}

std::partial_ordering order(DateTime const& a, DateTime const& b)
{
    auto const byDate = a.date() <=> b.date();
    return byDate != 0 ? byDate : a.time() <=> b.time();
}

} // namespace

Class<DateTime> const& DateTime::getClass()
{
    return describe_once<DateTime>([](class_builder& type) {
        auto const construct = [](Date const& date, Time const& time) { return DateTime(date, time); };
        describe_value_class<DateTime>(type)
            .finalized()
            .initial_value(DateTime())
            .doc("DateTime holds a calendar date and a clock time.")
            .annotation("@cppNativeName", "std::chrono::system_clock::time_point")
            .example_cpp("const DateTime moment( Date( 2000, 12, 31 ), Time( 23, 59, 59 ) );")
            .example_js_py("zelk.DateTime( zelk.Date( 2000, 12, 31 ), zelk.Time( 23, 59, 59 ) )")
            .methods(compare_method<DateTime, order>(), method(Any::$__display__, &DateTime::toISOString),
                     method(Any::$__init__, construct, "date, time").independent(),
                     method($fromISOString, &DateTime::fromISOString, "str").independent(),
                     method($toISOString, &DateTime::toISOString))
            .properties(property($$date, &DateTime::date).doc("The date of the timestamp."),
                        property($$time, &DateTime::time).doc("The time of the timestamp."))
            .fields_persistent($_date, $_time);
    });
}

DateTime::DateTime() : Any(default_date_time()) {}

DateTime::DateTime(Date const& date, Time const& time) : Any(make_value_instance(descriptor, {date, time})) {}

DateTime DateTime::fromEpochUTC(int64_t seconds)
{
    return fromTicks(seconds, {1, 1});
}

DateTime DateTime::currentDateTimeUTC()
{
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

Result<DateTime> DateTime::fromISOString(String const& text)
{
    std::string_view rest = text;
    if (rest.size() < LAYOUT.size())
        return Error("Too short string.");

    bool allDigits = true;
    auto const part = [&](std::string_view letters) {
        auto const number = read_number(rest.substr(LAYOUT.find(letters), letters.size()));
        allDigits &= number.has_value();
        return number.value_or(0);
    };
    auto const twoDigits = [&](std::string_view letters) { return static_cast<uint8_t>(part(letters)); };
    Date const date(static_cast<int32_t>(part("YYYY")), twoDigits("MM"), twoDigits("DD"));
    uint8_t const hour = twoDigits("hh");
    uint8_t const minute = twoDigits("mm");
    uint8_t const second = twoDigits("ss");
    if (!allDigits)
        return Error::invalidArgument(text);

    rest.remove_prefix(LAYOUT.size());
    uint32_t const nanoseconds = take_fraction(rest);
    auto const offset = read_offset(rest);
    if (!offset)
        return Error(String("Invalid timezone: {}.").arg(rest));
    return DateTime(date, Time(hour, minute, second, nanoseconds, *offset, {}, 0));
}

Date DateTime::date() const
{
    return Date::cast(loaded_slot_value(*this, $_date.index)).unwrap_or({});
}

Time DateTime::time() const
{
    return Time::cast(loaded_slot_value(*this, $_time.index)).unwrap_or({});
}

String DateTime::toISOString() const
{
    return result_text(date().toISOString().toStdString() + 'T' + time().toISOString().toStdString());
}

DateTime DateTime::fromTicks(int64_t count, Tick tick)
{
    wide const firstSecond = days_since_epoch({INT32_MIN, 1, 1}) * SECONDS_PER_DAY;
    wide const lastSecond = (days_since_epoch({INT32_MAX, 12, 31}) + 1) * SECONDS_PER_DAY - 1;

    wide const scaled = wide(count) * tick.numerator;
    wide const whole = floor_divide<wide>(scaled, tick.denominator);
    wide const fraction = scaled - whole * tick.denominator;
    auto const nanoseconds = static_cast<uint32_t>(fraction * NANOSECONDS_PER_SECOND / tick.denominator);

    auto const seconds = static_cast<int64_t>(std::clamp(whole, firstSecond, lastSecond));
    int64_t const days = floor_divide(seconds, SECONDS_PER_DAY);
    auto const [year, month, day] = day_after_epoch(days);
    std::chrono::hh_mm_ss const clock(std::chrono::seconds(seconds - days * SECONDS_PER_DAY));
    return {Date(year, month, day),
            Time(static_cast<uint8_t>(clock.hours().count()), static_cast<uint8_t>(clock.minutes().count()),
                 static_cast<uint8_t>(clock.seconds().count()), nanoseconds, 0, {}, 0)};
}

int64_t DateTime::toTicks(Tick tick) const
{
    Date const day = date();
    Time const clock = time();
    wide const seconds = wide(days_since_epoch({day.year(), day.month(), day.day()})) * SECONDS_PER_DAY +
                         clock.hour() * SECONDS_PER_HOUR + clock.minute() * SECONDS_PER_MINUTE + clock.second() -
                         clock.timeZoneOffset().unwrap_or(0).value();
    wide const scaled =
        seconds * tick.denominator + wide(clock.nanoSeconds()) * tick.denominator / NANOSECONDS_PER_SECOND;
    return static_cast<int64_t>(std::clamp<wide>(floor_divide<wide>(scaled, tick.numerator), INT64_MIN, INT64_MAX));
}

} // namespace zelk
