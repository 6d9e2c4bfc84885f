/*
 * Exercises dates, times, moments and durations both as C++ values and as classes called by name,
 * the way scripts use them. Calling a class checks ranges and returns an error value, whereas the
 * C++ constructors and the ISO reader accept parts out of range, which are carried over only on
 * conversion to a time point. Python acts as the reference for conversions between instants and
 * texts, in both directions. Other cases fix the packed bit layout, the ordering, saturation at
 * the numeric limits, and how casts and types follow prototypes.
 */
#include "tests/support/ChildProcess.h"
#include "tests/zelk/support/testing.h"
#include "zelk/collections/List.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/values/DateTime.h"
#include "zelk/values/Duration.h"

#include <sstream>

using namespace zelk;
using namespace zelk::test;
using namespace std::chrono;

namespace {

// The values must be given in strictly rising order. Both loops walk the same array by reference,
// so the order of two addresses is the order of the positions, and each value must equal only
// itself. Looping by copy would break this.
template <class T>
void expect_ascending(std::initializer_list<T> values)
{
    for (T const& a : values) {
        for (T const& b : values)
            EXPECT_EQ(a <=> b, &a <=> &b) << a << " " << b;
    }
}

DateTime parsed(String const& text)
{
    return DateTime::fromISOString(text).unwrap();
}

TEST(Calendar, CallingAClassChecksTheRangesAndDisplaysInIsoForm)
{
    struct Case {
        Any made;
        char const* expected;
    };
    auto const& date = Date::getClass();
    auto const& time = Time::getClass();
    // The day is checked against 31 and not against the month, so 31 February is accepted.
    // Fractions lose their trailing zeros: 120,000 ns is written .00012. Offsets are written in
    // whole minutes with their sign kept, so -30 seconds becomes -00:00, while 360,000 seconds
    // gives 100 hours. A zone name without an offset does not appear in the text.
    for (auto const& [made, text] : {Case{date(2000, 2, 31), "2000-02-31"},
                                     {date(7, 1, 1), "0007-01-01"},
                                     {date(12345, 1, 1), "12345-01-01"},
                                     {date(-44, 3, 15), "-0044-03-15"},
                                     {time(), "00:00:00"},
                                     {time(23, 59, 59, 999'999'999), "23:59:59.999999999"},
                                     {time(1, 2, 3, 120'000, 19800), "01:02:03.00012+05:30"},
                                     {time(1, 2, 3, 0, -30), "01:02:03-00:00"},
                                     {time(1, 2, 3, 0, 360'000), "01:02:03+100:00"},
                                     {time(1, 2, 3, 0, None(), "CET"), "01:02:03"},
                                     {DateTime::getClass()(Date(), Time()), "1970-01-01T00:00:00"},
                                     {Duration::getClass()(1), "PT0.000000001S"}})
        EXPECT_EQ(call_method(made, "__display__"), text);

    // Each value here fits its parameter type and is refused by the range check, whose message
    // repeats the parts as given.
    for (auto const& [made, message] : {Case{date(0, 1, 1), "Invalid date: 0/1/1."},
                                        {date(2000, 13, 1), "Invalid date: 2000/13/1."},
                                        {date(2000, 12, 32), "Invalid date: 2000/12/32."},
                                        {time(24), "Invalid time: 24:0:0.0."},
                                        {time(0, 0, 0, 1'000'000'000), "Invalid time: 0:0:0.1000000000."}})
        EXPECT_EQ(error_message(made), message);
    // These fail earlier, when the arguments are converted: 256 does not fit the UInt8 month, and
    // a time part cannot be negative. The result is therefore a different kind of error.
    EXPECT_TRUE(is<BadArgument>(date(2000, 256, 1)));
    EXPECT_TRUE(is<BadArgument>(time(-1)));

    // The result that each constructor declares to scripts.
    auto const constructor = [](internal::type_descriptor const& type) {
        return display(internal::class_of_handle(type).find_method(meta_method_untyped("__init__"))->value);
    };
    EXPECT_EQ(constructor(Date::descriptor), "<function __init__( year: Int32, month: UInt8, day: UInt8 ) -> Date>");
    EXPECT_EQ(constructor(DateTime::descriptor), "<function __init__( date: Date, time: Time ) -> DateTime>");
    EXPECT_EQ(constructor(Duration::descriptor), "<function __init__( nanoseconds: Int64 ) -> Any>");
}

TEST(Calendar, PartsArePackedAtTheirBitsAndReadAsProperties)
{
    Date const date(-2, 12, 31);
    // The year takes the low 32 bits in two's complement, so -2 is fffffffe. The month 0c follows
    // at bit 32 and the day 1f at bit 40.
    EXPECT_EQ(date.fieldValue("_packed"), 0x1f'0c'fffffffe);
    EXPECT_EQ(date.propertyValue("year"), -2);
    // `std::chrono::year` keeps 16 bits, so the conversion wraps: 70,000 - 65,536 = 4464.
    EXPECT_EQ(year_month_day(Date(70'000, 2, 3)), year(4464) / 2 / 3);

    Time const time(1, 2, 3, 0x0a0b0c0d, -3600, "CET", 3);
    // From the lowest byte up come hour, minute and second, then 32 bits of nanoseconds from bit
    // 24, then a top byte of 3. The `fold` property reads 1 for this same value, so that byte must
    // not be taken as the fold itself.
    EXPECT_EQ(time.fieldValue("_packed"), 0x03'0a0b0c0d'030201);
    EXPECT_EQ(time.propertyValue("timeZoneOffset"), -3600);
    EXPECT_EQ(time.propertyValue("timeZone"), "CET");
    EXPECT_EQ(time.propertyValue("fold"), 1);
    EXPECT_FALSE(Time().timeZoneOffset());
    // The constructor keeps 1.5 billion nanoseconds unchecked, and the conversion adds them up: 59
    // s + 1.5 s = 1 min 0.5 s.
    EXPECT_EQ(Time(hh_mm_ss<nanoseconds>(Time(0, 0, 59, 1'500'000'000))).toISOString(), "00:01:00.5");
}

TEST(Calendar, ValuesAreOrderedPartByPart)
{
    expect_ascending({Date(-2'000'000'000, 1, 1), Date(2000, 1, 31), Date(2000, 2, 1), Date(2'000'000'000, 1, 1)});
    // After the clock parts and the nanoseconds come the fold, the zone name and last the offset,
    // with no offset before any offset. So "B" with offset 0 sorts after "A" with 7200, and one
    // more nanosecond outweighs them all.
    expect_ascending({Time(0, 59, 0), Time(10, 0, 0), Time(10, 0, 0, 0, 3600, "", 0), Time(10, 0, 0, 0, 7200, "", 0),
                      Time(10, 0, 0, 0, 7200, "A", 0), Time(10, 0, 0, 0, 0, "B", 0), Time(10, 0, 0, 0, 0, "", 1),
                      Time(10, 0, 0, 1)});
    // Moments are ordered by the parts as written, not by instant. In UTC these are 04:00 and
    // 01:00 on 2 January and 20:00:01 on 1 January, which is the reverse order.
    expect_ascending(
        {parsed("2000-01-01T23:00:00-05"), parsed("2000-01-02T01:00:00"), parsed("2000-01-02T01:00:01+05")});
    expect_ascending({Duration(INT64_MIN), Duration(), Duration(1), Duration(INT64_MAX)});
    EXPECT_EQ(Date(1970, 1, 1), lazy(Date()));
    EXPECT_NE(Date(), 0);
}

TEST(Calendar, TheTypeOfEachClassHoldsWhatItsCastGivesAlsoThroughAPrototype)
{
    // The cast is kept as a function pointer, so one loop can compare it with the type's `matches`
    // for all four classes.
    struct Case {
        Any value;
        Type type;
        bool (*casts)(Any const&);
    };
    for (auto const& [value, type, casts] : {
             Case{Date(2000, 1, 2), Date::getType(), [](Any const& v) { return Date::cast(v).has_value(); }},
             {DateTime(), DateTime::getType(), [](Any const& v) { return DateTime::cast(v).has_value(); }},
             {Time(1, 2, 3), Time::getType(), [](Any const& v) { return Time::cast(v).has_value(); }},
             {Duration(5), Duration::getType(), [](Any const& v) { return Duration::cast(v).has_value(); }},
         }) {
        // Setting a prototype changes the object itself, so each case makes new lists. The heir is
        // a list that reaches the value only through its prototype.
        List<Any> const heir{1};
        internal::object_of(heir)->set_prototype(value);
        List<Any> const stranger{1};
        // The stranger's prototype must belong to another class than the one under test, so the
        // duration case gets a date and the others get a duration.
        internal::object_of(stranger)->set_prototype(value == Duration(5) ? Any(Date()) : Any(Duration(5)));
        for (Any const& held : {value, lazy(value), Any(heir)}) {
            EXPECT_TRUE(casts(held)) << held;
            EXPECT_TRUE(type.matches(held)) << held;
        }
        EXPECT_FALSE(casts(stranger)) << stranger;
        EXPECT_FALSE(type.matches(stranger)) << stranger;
    }
}

// Having a date inside is not enough: a moment as prototype does not satisfy the type of dates,
// nor does a date satisfy that of moments.
TEST(Calendar, ThePredicatesOfTheTypesTakeWhatTheirCastsFind)
{
    // The predicate alone decides in a union of classes, so it goes on to the prototype wherever the cast does.
    expect_predicates({
        {Date::getType(), Date(2000, 1, 2), true},
        {Date::getType(), instance_over(Date(2000, 1, 2)), true},
        {Date::getType(), list_over(Date(2000, 1, 2)), true},
        {Date::getType(), instance_over(DateTime()), false},
        {DateTime::getType(), instance_over(DateTime()), true},
        {DateTime::getType(), list_over(Date()), false},
        {Time::getType(), instance_over(Time(1, 2, 3)), true},
        {Time::getType(), list_over(Time(1, 2, 3)), true},
        {Time::getType(), instance_over(Duration(5)), false},
        {Duration::getType(), instance_over(Duration(5)), true},
        {Duration::getType(), Any(String("5")), false},
    });
}

// The fixed instants include -1, just before the epoch, and the two seconds on either side of the
// end of February 2100, which is not a leap year. Random instants stay within the years Python can
// hold, and zones are whole minutes because the text keeps no seconds of an offset.
TEST(DateTime, InstantsAndTextsAgreeWithPython)
{
    ::test::ChildProcess oracle({::test::python(), "-c", R"(
import datetime as d, random
random.seed(1)
epoch = d.datetime(1970, 1, 1, tzinfo=d.timezone.utc)
edges = [0, -1, 951827696, 4107542399, 4107542400, -2203891201, 32535216000]
for seconds in edges + [random.randrange(-62_000_000_000, 253_000_000_000) for _ in range(500)]:
    utc = epoch + d.timedelta(seconds=seconds)
    zone = d.timezone(d.timedelta(minutes=random.randrange(-800, 800)))
    print(seconds, utc.isoformat(), utc.astimezone(zone).isoformat())
)"});
    std::istringstream lines(oracle.finish());
    int count = 0;
    int64_t instant = 0;
    for (std::string utc, local; lines >> instant >> utc >> local; ++count) {
        EXPECT_EQ(DateTime::fromEpochUTC(instant).toISOString(), utc);
        EXPECT_EQ(parsed(local).toISOString(), local);
        // The conversion to a time point takes the offset away again, so the local text must lead
        // back to the instant that Python started from.
        sys_seconds const named = parsed(local);
        EXPECT_EQ(named.time_since_epoch().count(), instant) << local;
    }
    // Seven fixed instants and 500 random ones; a script that failed early would leave the loop
    // short.
    EXPECT_EQ(count, 507);
}

TEST(Calendar, IsoTextsAreReadByPythonAsTheirParts)
{
    // Python keeps whole microseconds, and the text keeps the whole minutes of an offset.
    auto const date_parts = [](Date const& date) {
        return std::to_string(date.year()) + ' ' + std::to_string(date.month()) + ' ' + std::to_string(date.day());
    };
    // Integer division cuts towards zero, as the written text does: an offset of 3,661 seconds is
    // expected as 3,660, and -30 as 0. Nanoseconds are cut to microseconds in the same way.
    auto const time_parts = [](Time const& time) {
        Option<Integer> const offset = time.timeZoneOffset();
        return std::to_string(time.hour()) + ' ' + std::to_string(time.minute()) + ' ' + std::to_string(time.second()) +
               ' ' + std::to_string(time.nanoSeconds() / 1000) + ' ' +
               (offset.has_value() ? std::to_string(offset.unwrap().value() / 60 * 60) : "None");
    };
    auto const zoned = [](int32_t offset, uint32_t nanoseconds = 0) {
        return Time(23, 59, 59, nanoseconds, offset, "", 1);
    };

    std::vector<std::string> arguments{::test::python(), "-c", R"(
import datetime as d, sys
def parts(time):
    offset = time.utcoffset()
    return [time.hour, time.minute, time.second, time.microsecond, None if offset is None else int(offset.total_seconds())]
for argument in sys.argv[1:]:
    kind, text = argument.split(' ')
    try:
        if kind == 'date': value = d.date.fromisoformat(text); print(value.year, value.month, value.day)
        elif kind == 'time': print(*parts(d.time.fromisoformat(text)))
        else: value = d.datetime.fromisoformat(text); print(value.year, value.month, value.day, *parts(value))
    except ValueError as error: print(error)
)"};
    // Arguments and expected lines grow together in the same order. The script prints one line for
    // each argument, also when Python refuses the text, so a refusal shows up in its own place.
    std::string expected;
    auto const add = [&](char const* kind, String const& text, std::string const& parts) {
        arguments.push_back(std::string(kind) + ' ' + text.toStdString());
        expected += parts + '\n';
    };
    for (Date const& date : {Date(7, 1, 1), Date(1, 1, 1), Date(9999, 12, 31), Date(2000, 2, 29), Date()})
        add("date", date.toISOString(), date_parts(date));
    // The offsets of 86,340 seconds are 23:59, the widest in whole minutes that Python takes,
    // since it requires less than a day.
    for (Time const& time :
         {Time(), Time(0, 0, 0, 1), Time(23, 59, 59, 999'999'999), Time(12, 34, 56, 120'000), zoned(0, 500'000'000),
          zoned(19'800), zoned(-12'600), zoned(3'661), zoned(-30), zoned(86'340), zoned(-86'340)})
        add("time", time.toISOString(), time_parts(time));
    for (DateTime const& moment :
         {DateTime(), DateTime::fromEpochUTC(951'827'696), DateTime(Date(7, 1, 1), zoned(-1, 1)),
          parsed("2000-02-29T12:34:56.000001-05:30"), parsed("9999-12-31T23:59:59.9+0000")})
        add("datetime", moment.toISOString(), date_parts(moment.date()) + ' ' + time_parts(moment.time()));
    EXPECT_EQ(::test::ChildProcess(arguments).finish(), expected);
}

TEST(DateTime, TimePointsKeepTheirDigitsAndSaturate)
{
    // The split into a day and a time must round down: half a second before the epoch belongs to
    // the last second of 1969, with a positive fraction of .5.
    EXPECT_EQ(DateTime(sys_time<milliseconds>(-500ms)).toISOString(), "1969-12-31T23:59:59.5+00:00");
    EXPECT_EQ(DateTime(sys_days(2100y / 3 / 1)).toISOString(), "2100-03-01T00:00:00+00:00");
    // The seconds reach far beyond what a 32-bit year can express, so the result stops at the last
    // or first moment of the outermost year.
    EXPECT_EQ(DateTime::fromEpochUTC(INT64_MAX).toISOString(), "2147483647-12-31T23:59:59+00:00");
    EXPECT_EQ(DateTime::fromEpochUTC(INT64_MIN).toISOString(), "-2147483648-01-01T00:00:00+00:00");

    using Instant = sys_time<nanoseconds>;
    auto const instant_of = [](DateTime const& value) -> Instant { return value; };
    for (Instant const instant : {Instant(1ns), Instant(-1ns), Instant::min(), Instant::max()})
        EXPECT_EQ(instant_of(instant), instant);
    // Nanoseconds in 64 bits cover only about 292 years on each side of 1970, so these years give
    // the limits instead of wrapping round.
    EXPECT_EQ(instant_of(parsed("9999-01-01T00:00:00")), Instant::max());
    EXPECT_EQ(instant_of(parsed("0001-01-01T00:00:00")), Instant::min());
    // Parts out of range carry over: month 13 is January 2001, its day 32 is 1 February, and hour
    // 25 is 01:00 on 2 February.
    EXPECT_EQ(instant_of(parsed("2000-13-32T25:00:00")), sys_days(2001y / 2 / 2) + 1h);

    // The clock moves on between the calls, so the result is checked between two readings. The
    // first is rounded down to a second, so that a current time without a fraction also passes.
    // Today's date is bounded in UTC, also across midnight.
    auto const before = floor<seconds>(system_clock::now());
    Instant const now = DateTime::currentDateTimeUTC();
    sys_days const today = year_month_day(Date::currentDate());
    EXPECT_TRUE(before <= now && now <= system_clock::now());
    EXPECT_TRUE(floor<days>(before) <= today && today <= system_clock::now());
}

TEST(DateTime, ReadsAnySeparatorsButOnlyDigits)
{
    struct Case {
        char const *text, *expected;
    };
    // Ranges are not checked, and a text without a zone gets +00:00. Digits after the ninth of a
    // fraction are cut, not rounded, and a point with no digits after it is allowed.
    for (auto [text, expected] : {Case{"2000/12/31 23.59.59", "2000-12-31T23:59:59+00:00"},
                                  {"2000-13-45T25:61:61Zulu", "2000-13-45T25:61:61+00:00"},
                                  {"2000-01-01T00:00:00.1234567899-05", "2000-01-01T00:00:00.123456789-05:00"},
                                  {"2000-01-01T00:00:00.+0530", "2000-01-01T00:00:00+05:30"}})
        EXPECT_EQ(call_method(call_method(DateTime(), "fromISOString", text), "toISOString"), expected);
    // The length is checked first: the first text has 18 characters where 19 are needed, while the
    // next two are long enough and fail on a character that is not a digit. In an offset, the hour
    // needs two digits, and only a colon may separate the minutes.
    for (auto [text, message] : {Case{"2000-01-01T00:00:0", "Too short string."},
                                 {"this is not any date", "Invalid argument: this is not any date"},
                                 {"2000-01-01T00:00:0x", "Invalid argument: 2000-01-01T00:00:0x"},
                                 {"2000-01-01T00:00:00+", "Invalid timezone: +."},
                                 {"2000-01-01T00:00:00+05:30:00", "Invalid timezone: +05:30:00."},
                                 {"2000-01-01T00:00:00+05-30", "Invalid timezone: +05-30."},
                                 {"2000-01-01T00:00:00-5:30", "Invalid timezone: -5:30."}})
        EXPECT_EQ(error_message(DateTime::fromISOString(text)), message);
}

TEST(Duration, SplitsIntoComponentsOfOneSign)
{
    struct Case {
        Duration span;
        char const* text;
    };
    // Seconds are always written, while days, hours and minutes of zero are left out. The
    // magnitude of INT64_MIN is 2^63, one more than a signed 64-bit integer holds, so it cannot be
    // found by plain negation.
    for (auto const& [span, text] : {Case{Duration(), "PT0S"},
                                     {Duration::fromDays(1), "P1DT0S"},
                                     {Duration::fromHours(25), "P1DT1H0S"},
                                     {Duration::fromMinutes(61), "PT1H1M0S"},
                                     {Duration::fromSeconds(-90), "-PT1M30S"},
                                     {Duration::fromMilliseconds(-1500), "-PT1.5S"},
                                     {Duration(INT64_MIN), "-P106751DT23H47M16.854775808S"}})
        EXPECT_EQ(span.toISOString(), text);

    Duration const span = -(days(1) + 2h + 3min + 4s + 5ms + 6us + 7ns);
    int expected = 0;
    // Each component carries the sign of the whole, so the seven names in this order must read -1
    // to -7.
    for (char const* name : {"days", "hours", "minutes", "seconds", "milliseconds", "microseconds", "nanoseconds"})
        EXPECT_EQ(span.propertyValue(name), --expected) << name;
}

TEST(Calendar, ATimeAndADurationBuildTheirTextsAsOneOwningUtf16Text)
{
    for (auto const& [text, expected] :
         {std::pair{Time(1, 2, 3, 500'000'000, -5400, "", 0).toISOString(), "01:02:03.5-01:30"},
          {Time().toISOString(), "00:00:00"},
          {Duration::fromMilliseconds(-1500).toISOString(), "-PT1.5S"}}) {
        // The text must own its characters, because a view into a buffer used while building it
        // would dangle after the return.
        EXPECT_EQ(text, expected);
        EXPECT_FALSE(text.isView()) << expected;
    }
}

TEST(Duration, ArithmeticRefusesWhatDoesNotFit)
{
    EXPECT_EQ(call_method(Duration(90), "__add__", Duration(30)), Duration(120));
    EXPECT_EQ(call_method(Duration(90), "__sub__", lazy(Duration(120))), Duration(-30));
    // An operand that is not a duration gives none and not an error, which keeps it distinct from
    // an overflow.
    EXPECT_TRUE(is_none(call_method(Duration(90), "__add__", 5)));

    // The largest span is just under 106,752 days. In C++ the failure is thrown, while a call by
    // method name returns it as an error value.
    EXPECT_THROW(Duration::fromDays(106'752), Error);
    EXPECT_EQ(error_message(call_method(Duration(), "fromSeconds", INT64_MIN)),
              "Invalid argument: -9223372036854775808");
    // The message names the right operand, not the sum that did not fit.
    EXPECT_EQ(error_message(call_method(Duration(INT64_MAX), "__add__", Duration(1))),
              "Invalid argument: <Duration PT0.000000001S>");
    // Zero minus INT64_MIN would be 2^63, one above the largest value.
    EXPECT_TRUE(call_method(Duration(), "__sub__", Duration(INT64_MIN)).is_error());
}

} // namespace
