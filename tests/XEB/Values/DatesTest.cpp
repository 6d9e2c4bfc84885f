/*
 * Checks how date, time and datetime values read and write text, step through the calendar and
 * convert to day counts, and how a formatter gets created. Most tests loop over a table of rows
 * and make new values for each, so a failing row does not affect the next. Text is often read
 * under one format and compared in another: InIsoFormat copies a result into a second value, which
 * keeps the expected strings independent of the format under test. Values refer to a format or a
 * database instead of copying its settings, and two tests change those settings under a live
 * value. The formatter test also changes a process-wide hook and puts it back.
 */
#include "XEB/publ/Values/Calendar.h"
#include "XEB/publ/Values/DateReaders.h"
#include "XEB/publ/Values/DateWriters.h"
#include "XEB/publ/Values/ToValue.h"
#include "XEB/publ/Values/ValueFormater.h"
#include "XEB/publ/Values/Value_date.h"
#include "XEB/publ/Values/Value_datetime.h"
#include "XEB/publ/Values/Value_time.h"
#include "tests/XEB/Values/ValueTesting.h"
#include "tests/XEB/support/TestDatabase.h"

#include <chrono>
#include <cstring>
#include <stdexcept>

namespace xeb {
namespace {

using namespace TypeCode;
using enum EDateFormat;
using test::kIsoFormat;
using test::make_value;
using test::Value;

// Lives at namespace scope because values keep the address of their format, so it must outlive
// each of them.
constexpr DTFormat kAmerican = {u'/', u':', kMDY};

// Makes a null value of the given type; any code other than kDate and kTime yields a datetime. The
// caller must keep the format alive as long as the value.
Value MakeWithFormat(uint32_t code, DTFormat const& format)
{
    if (code == kDate)
        return new Value_date_null(&format);
    // Both branches are wrapped in Value because the two new expressions have different pointer
    // types.
    return code == kTime ? Value(new Value_time_null(&format)) : Value(new Value_datetime_null(&format));
}

/// The text of `value` in `kIsoFormat`.
String InIsoFormat(I_Value const& value)
{
    Value const iso = make_value(value.get_Type());
    // Assign carries over the date or time but not the format: a value that read "5/3/20" as
    // month/day/year comes out as 2020-05-03.
    iso->Assign(value);
    return iso->get_String();
}

TEST(DateText, HasSixOrders)
{
    struct Case {
        EDateFormat order;
        char const* description;
        char const* text;
        char const* negative;
        char const* abridged;
    };
    // Only the first row names Case; the element type is deduced from it and the other braces
    // convert to it.
    for (auto [order, description, text, negative, abridged] : {
             Case{kMDY, "MM.DD.YYYY", "03.05.2014", "03.05.-0005", "3.5.14"},
             {kDMY, "DD.MM.YYYY", "05.03.2014", "05.03.-0005", "5.3.14"},
             {kYMD, "YYYY.MM.DD", "2014.03.05", "-0005.03.05", "14.3.5"},
             {kMYD, "MM.YYYY.DD", "03.2014.05", "03.-0005.05", "3.14.5"},
             {kDYM, "DD.YYYY.MM", "05.2014.03", "05.-0005.03", "5.14.3"},
             {kYDM, "YYYY.DD.MM", "2014.05.03", "-0005.05.03", "14.5.3"},
         }) {
        DTFormat const format = {u'.', u'.', order};
        EXPECT_EQ(GetDateTimeFormat(&format), description + String(" hh.mm.ss.ms"));

        Value_date date(2014, 3, 5, &format);
        EXPECT_EQ(date.get_String(), text);
        // A negative year is written as a sign and four digits, so the longest date has 11
        // characters: "03.05.-0005". No century is added to it.
        date.put_String(negative);
        EXPECT_EQ(date.get_Year(), -5);
        EXPECT_EQ(date.get_String(), negative);
        EXPECT_EQ(date.get_MaxChars(), 11u);

        Value_datetime moment(&format);
        // The last part is a count of milliseconds, not a decimal fraction, so 7 becomes 007. The
        // two-digit year 14 becomes 2014.
        moment.put_String(abridged + String(" 9.5.3.7"));
        EXPECT_EQ(moment.get_String(), text + String(" 09.05.03.007"));
        EXPECT_EQ(InIsoFormat(moment), "2014-03-05 09:05:03:007");
    }
}

TEST(DateText, IsReadInTheFormatOrElseAsYearMonthDay)
{
    struct Case {
        uint32_t code;
        char const* text;
        char const* expected;
    };
    for (auto [code, text, expected] : {
             // With the default century boundary, 20 means 2020 and 21 means 1921, but "0024"
             // stays 24 because it is written with four digits. In "-5/3/7" the leading minus
             // belongs to the year, though the month comes first: month 5, day 3, year -7. Day 31
             // is accepted even in February, and empty text gives the null date.
             Case{kDate, "5/3/20", "2020-05-03"},
             {kDate, "5/3/21", "1921-05-03"},
             {kDate, "5/3/0024", "0024-05-03"},
             {kDate, "2024-05-03", "2024-05-03"},
             {kDate, "02/31/2024", "2024-02-31"},
             {kDate, "-5/3/7", "-0007-05-03"},
             {kDate, "", "0000-00-00"},
             {kDate, "0/0/0", "0000-00-00"},
             {kDate, "01/02/000000002024", "2024-01-02"},
             {kTime, "7", "07:00:00:000"},
             {kTime, "07:05:09.5", "07:05:09:005"},
             {kTime, "24:59:59:999", "24:59:59:999"},
             {kDateTime, "2024-05-03 7", "2024-05-03 07:00:00:000"},
             {kDateTime, "5/3/15", "2015-05-03 00:00:00:000"},
             {kDateTime, "5/3/0000000000000000002024 10:15:20:250", "2024-05-03 10:15:20:250"},
         }) {
        Value const narrow = MakeWithFormat(code, kAmerican);
        Value const wide = MakeWithFormat(code, kAmerican);
        // A null end means reading up to the terminator. Both character widths must give the same
        // result for each row.
        narrow->put_String(text, nullptr);
        wide->put_String(String(text).c_str(), nullptr);
        EXPECT_EQ(InIsoFormat(*narrow), expected) << text;
        EXPECT_EQ(InIsoFormat(*wide), expected) << text;
    }
}

TEST(DateText, IsReadToItsTerminatorInSingleBytesAndToItsEndInUtf16)
{
    struct Case {
        uint32_t code;
        char const* text;
    };
    for (auto [code, text] : {
             Case{kDate, "2024-03-31"},
             {kTime, "10:15:20:250"},
             {kDateTime, "2024-03-31 10:15:20:250"},
         }) {
        Value const narrow = make_value(code);
        // The end pointer stops after four characters, yet the full text is expected: the
        // single-byte overload ignores it.
        narrow->put_String(text, text + 4);
        EXPECT_EQ(narrow->get_String(), text);

        String const longer = text + String("77");
        Value const wide = make_value(code);
        // Here the end counts: the appended "77" lies beyond it and must not be read as further
        // digits.
        wide->put_String(longer.begin(), longer.begin() + std::strlen(text));
        EXPECT_EQ(wide->get_String(), text);
    }
}

TEST(DateText, FollowsTheFormatOfItsDatabaseAsItChanges)
{
    test::TestDatabase const db = test::TestDatabase::inMemory();
    db->put_DateFormat(kYMD);
    db->put_DateSep(u'-');
    db->put_TimeSep(u':');
    Value const day = new Value_date(db.database);
    Value const moment = new Value_datetime_null(db.database);
    day->put_String("2024-03-31");
    moment->put_String("2024-03-31 10:15");

    // Neither value is assigned again before being read, so the new text shows that the settings
    // are looked up in the database on each use.
    db->put_DateFormat(kDMY);
    db->put_DateSep(u'.');
    db->put_TimeSep(u'h');
    EXPECT_EQ(day->get_String(), "31.03.2024");
    EXPECT_EQ(moment->get_String(), "31.03.2024 10h15h00h000");
    EXPECT_EQ(day->Clone()->get_String(), "31.03.2024");
    // Reading follows the changed order as well: "1.2.2025" is now 1 February, not 2 January.
    day->put_String("1.2.2025");
    EXPECT_EQ(InIsoFormat(*day), "2025-02-01");
}

TEST(DateText, IsRefusedWithThePlaceOfTheFaultAndChangesNothing)
{
    struct Case {
        uint32_t code;
        char const* text;
        uint32_t error;
        // Counted from 1, and one past the end when the text stops too early: "2024-05-" has 8
        // characters and reports 9. It stays empty when the text parses but a field is out of
        // range.
        char const* position = "";
        char const* description = "";
    };
    for (auto [code, text, error, position, description] : {
             // Ranges have to be checked before packing: month 17 and day 33 would add up to 17 *
             // 32 + 33 = 577, which is one more year, month 2, day 1. Likewise
             // 18446744073709553640 is 2^64 + 2024 and would wrap to a plausible 2024.
             Case{kDate, "2024.05.03", 0x62501, "5", "MM/DD/YYYY"},
             {kDate, "2024-05-", 0x62501, "9", "MM/DD/YYYY"},
             {kDate, "2024-105-03", 0x62501, "8", "MM/DD/YYYY"},
             {kDate, "-2024-05-03 and more", 0x62501, "12", "MM/DD/YYYY"},
             {kDate, "13/01/2024", 0x62502},
             {kDate, "17/33/2024", 0x62502},
             {kDate, "1/0/2024", 0x62502},
             {kDate, "1/1/4194304", 0x62502},
             {kDate, "1/1/18446744073709553640", 0x62502},
             {kTime, "07-05", 0x62503, "3", "hh:mm:ss:ms"},
             {kTime, "07:", 0x62503, "4", "hh:mm:ss:ms"},
             {kTime, "07:05:09:12345678901234567890", 0x62503, "13", "hh:mm:ss:ms"},
             {kTime, "25:00", 0x62504},
             {kTime, "32:64", 0x62504},
             {kDateTime, " 2024-05-03", 0x62505, "1", "MM/DD/YYYY hh:mm:ss:ms"},
             {kDateTime, "2024-05-03 x", 0x62505, "12", "MM/DD/YYYY hh:mm:ss:ms"},
             {kDateTime, "2024-05-03 10:60", 0x62506},
             {kDateTime, "2024-17-03 10:00", 0x62506},
         }) {
        for (bool const wide : {false, true}) {
            Value const value = MakeWithFormat(code, kAmerican);
            try {
                wide ? value->put_String(String(text).c_str(), nullptr) : value->put_String(text, nullptr);
                // Reached only when put_String accepts the text without throwing.
                ADD_FAILURE() << text;
            } catch (xValueError const& thrown) {
                EXPECT_EQ(thrown.get_ErrorCode(), error) << text;
                EXPECT_EQ(thrown.get_Param(1), text);
                EXPECT_EQ(thrown.get_Param(2), position) << text;
                EXPECT_EQ(thrown.get_Param(3), description) << text;
            }
            // The value was null before the call, so this shows that a refused text leaves no
            // partly read fields behind.
            EXPECT_TRUE(value->get_IsNull()) << text;
            EXPECT_EQ(value->get_LLong(), 0) << text;
        }
    }
}

TEST(DateText, FastFunctionsCheckNothing)
{
    DateEncoded date;
    // In these calls the result matches the number of year digits read: 2 for "24", 0 where no
    // year follows, 5 for "12345". Null text gives 4 and a zero date. Day 33 keeps only its low
    // five bits, 33 - 32 = 1, without carrying into the month, and no century is added.
    EXPECT_EQ(Convert_str_date_aa_fast("13/33/24", &kAmerican, date), 2);
    EXPECT_EQ(date, DateEncoded::Pack(24, 13, 1));
    EXPECT_EQ(Convert_str_date_uu_fast(u"5x3 and a text far longer than any date", nullptr, &kAmerican, date), 0);
    EXPECT_EQ(date, DateEncoded::Pack(0, 5, 3));
    EXPECT_EQ(Convert_str_date_aa_fast(nullptr, &kAmerican, date), 4);
    EXPECT_EQ(date.encoded, 0);

    DateTimeEncoded moment;
    EXPECT_EQ(Convert_str_datetime_aa_fast("12345-3-5T9:5", &kIsoFormat, moment), 5);
    // Room for 23 characters, a minus sign before the year and the terminator.
    char16_t units[25];
    EXPECT_EQ(Convert_datetime_str_fast(moment, kDMY, u'.', u':', units), 23);
    EXPECT_EQ(String(units), "05.03.2345 09:05:00:000");
    // 6 is none of the orders the writer handles, which it reports as length 0.
    EXPECT_EQ(Convert_datetime_str_fast(moment, static_cast<EDateFormat>(6), u'.', u':', units), 0);
}

TEST(DateValues, GiveACenturyOnlyThroughSomeSetters)
{
    DTFormat format = kIsoFormat;
    Value_date date(5, 1, 1, &format);
    EXPECT_EQ(date.get_Year(), 5);
    for (auto [given, year] : {std::pair{5, 2005}, {21, 1921}, {150, 150}, {-5, -5}}) {
        // put_Year applies the century rule, while the constructor above kept 5 as given. Numbers
        // of three digits and negative ones pass through unchanged.
        date.put_Year(given);
        EXPECT_EQ(date.get_Year(), year);
    }
    // The value sees this change through its pointer to the format; a boundary of 0 turns the
    // century rule off.
    format.centuryBoundary = 0;
    date.put_Year(5);
    EXPECT_EQ(date.get_Year(), 5);

    EXPECT_EQ(InIsoFormat(*Value(toValue_datetime(50, 1, 2, 3, 4, 5, 6))), "1950-01-02 03:04:05:006");
    EXPECT_EQ(InIsoFormat(Value_datetime(50, 1, 2, 3, 4, 5, 6)), "0050-01-02 03:04:05:006");
}

TEST(DateValues, SetOneFieldAndKeepTheOthers)
{
    Value_datetime_null moment(&kIsoFormat);
    // Setting a single field is enough to make a null value non-null.
    moment.put_Milliseconds(5);
    EXPECT_FALSE(moment.get_IsNull());
    moment.put_Year(-44);
    moment.put_Hours(23);
    // A setter keeps just the bits of its own field, so a large number cannot spill into a
    // neighbour: month 19 becomes 19 - 16 = 3, and 65 seconds below become 65 - 64 = 1.
    moment.put_Month(19);
    moment.put_Minutes(59);
    moment.put_Day(15);
    moment.put_Seconds(65);
    EXPECT_EQ(moment.get_String(), "-0044-03-15 23:59:01:005");

    // Midnight given explicitly is a real time, distinct from null, though all its fields are
    // zero.
    EXPECT_FALSE(Value_time_null(0, 0, 0, 0).get_IsNull());
    EXPECT_EQ(Value_date(2024, 3, 5).get_Double(), 0);
}

TEST(DateValues, CountThroughMonthsOf31DaysAndHour24)
{
    struct Case {
        uint32_t code;
        char const* before;
        char const* after;
    };
    for (auto [code, before, after] : {
             // A null date and the last date, 9999-12-31, both step to 2001-01-01. Each month runs
             // to day 31, and hour 24 is a full hour after 23. A datetime at 24:59:59:999 moves to
             // the next date and keeps its time.
             Case{kDate, "", "2001-01-01"},
             {kDate, "2024-02-29", "2024-02-30"},
             {kDate, "2024-02-31", "2024-03-01"},
             {kDate, "2024-12-31", "2025-01-01"},
             {kDate, "9999-12-31", "2001-01-01"},
             {kTime, "", "00:00:00:001"},
             {kTime, "1:2:3:999", "01:02:04:000"},
             {kTime, "1:2:59:999", "01:03:00:000"},
             {kTime, "23:59:59:999", "24:00:00:000"},
             {kTime, "24:59:59:999", "00:00:00:001"},
             {kDateTime, "", "2001-01-01 00:00:00:001"},
             {kDateTime, "2024-03-05 23:59:59:999", "2024-03-05 24:00:00:001"},
             {kDateTime, "2024-03-05 24:59:59:999", "2024-03-06 24:59:59:999"},
         }) {
        Value const value = make_value(code, before);
        value->Increment();
        EXPECT_EQ(value->get_String(), after);
    }
}

TEST(Calendar, CountsDaysAsTheStandardLibraryDoes)
{
    using namespace std::chrono;
    // The range takes in the leap years 1600, 2000 and 2400 as well as 1700, 1800 and 1900, which
    // are not. Steps of 13 days reach varying days of the month without visiting each date.
    for (sys_days day = 1599y / 1 / 1; day < sys_days(2401y / 1 / 1); day += days(13)) {
        year_month_day const date = day;
        auto const year = static_cast<int32_t>(date.year());
        auto const month = static_cast<uint16_t>(static_cast<unsigned>(date.month()));
        auto const dayOfMonth = static_cast<uint16_t>(static_cast<unsigned>(date.day()));
        int64_t const sinceEpoch = day.time_since_epoch().count();
        // Year 70 is read as 1970, so the subtraction gives days since the Unix epoch.
        ASSERT_EQ(GetDaysCount(year, month, dayOfMonth) - GetDaysCount(70, 1, 1), sinceEpoch);
        // The Julian date of 1970-01-01 at midnight is 2440587.5, and 18:00 adds 0.75.
        ASSERT_EQ(GetJDate(year, month, dayOfMonth, 18, 0, 0), 2440588.25 + sinceEpoch);
    }
    EXPECT_EQ(GetDaysCount(5, 1, 1), GetDaysCount(2005, 1, 1));

    int64_t const late = make_value(kDateTime, "2100-01-01 00:00:00:999")->get_LLong();
    int64_t const early = make_value(kDateTime, "1899-12-31 23:59:59")->get_LLong();
    // The result is first minus second in whole seconds, with the 999 ms dropped: 73049 days *
    // 86400 + 1 = 6311433601, negative because the earlier moment comes first. It does not fit in
    // 32 bits.
    EXPECT_EQ(GetDateTimeDifference(early, late), -6311433601);
}

TEST(Calendar, ChecksLimitsAndReadsFixedDates)
{
    // The all-zero date passes as null, although a zero day in an otherwise filled date is refused
    // below.
    EXPECT_TRUE(CheckDateValueLimits({}));
    EXPECT_TRUE(CheckDateValueLimits(GetBuildDate()));
    EXPECT_FALSE(CheckDateValueLimits(DateEncoded::Pack(2024, 13, 1)));
    EXPECT_FALSE(CheckDateValueLimits(DateEncoded::Pack(2024, 1, 0)));
    EXPECT_TRUE(CheckTimeValueLimits(TimeEncoded::Pack(24, 59, 59, 999)));
    EXPECT_FALSE(CheckTimeValueLimits(TimeEncoded::Pack(0, 0, 0, 1000)));

    // The packed form is year * 512 + month * 32 + day, leaving five bits for the day and four for
    // the month.
    EXPECT_EQ(GetDate("1999/12/31").encoded, 1999 * 512 + 12 * 32 + 31);
    EXPECT_THROW(GetDate("1999"), std::out_of_range);
}

TEST(Calendar, ReadsTheLocalClock)
{
    time_t const now = static_cast<time_t>(GetUnixTime_Microseconds() / 1'000'000);
    EXPECT_NEAR(now, time(nullptr), 60);
    // GetUnixTimeStamp counts local time, not UTC: at two hours ahead of UTC it is 7200 greater
    // than now. The tolerance allows for time passing between the calls.
    EXPECT_NEAR(GetUnixTimeStamp(), now + localtime(&now)->tm_gmtoff, 60);
}

TEST(ValueFormater, ComesFromTheInstalledFunction)
{
    // Relies on no function being installed yet, in which case the result is empty.
    EXPECT_FALSE(CreateLocalValueFormater(nullptr, EFormat{3}, nullptr));
    SetCreateValueFormaterFunction([](String const*, EFormat kind, String const*) -> smart_ptr<I_ValueFormater> {
        return kind == EFormat{3} ? new RefCounted<I_ValueFormater> : nullptr;
    });
    EXPECT_TRUE(CreateLocalValueFormater(nullptr, EFormat{3}, nullptr));
    // The installed function outlives this test, so it is removed to let the first expectation
    // hold when the test is repeated in the same process.
    SetCreateValueFormaterFunction(nullptr);
}

} // namespace
} // namespace xeb
