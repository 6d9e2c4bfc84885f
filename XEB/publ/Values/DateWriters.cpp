/*
 * Formats packed dates and times into a `ShortText` and copies it to the caller's buffer.
 * `PrintDateTime` joins the output of the date and time printers, and each `Convert_` function
 * builds a temporary format from its arguments before it prints. The buffers come without a
 * length, so the caller must have room for the longest text of the kind and its terminator: 25
 * characters for a date-time with a negative year.
 */
#include "XEB/publ/Values/DateWriters.h"

#include <cstdlib>

namespace xeb {
namespace {

constexpr int32_t kYearDigits = 4;
constexpr int32_t kYearModulus = 10'000;

void AppendYear(ShortText& text, int32_t year)
{
    // The remainder keeps the sign of the year: 12024 becomes 2024 and -12024 becomes -2024. For
    // -10000 it is 0, which gets no minus.
    int32_t const written = year % kYearModulus;
    if (written < 0)
        text.Append('-');
    text.AppendDigits(static_cast<uint32_t>(std::abs(written)), kYearDigits);
}

void AppendTime(ShortText& text, TimeEncoded time, DTFormat const& format)
{
    // A separator follows each of these three fields, so the milliseconds come after one as well,
    // as in 09:05:07:042.
    for (uint16_t const field : {time.hours(), time.minutes(), time.seconds()}) {
        text.AppendDigits(field, 2);
        text.Append(static_cast<char>(format.timeSeparator));
    }
    text.AppendDigits(time.milliseconds(), 3);
}

template <class Char>
DTFormat FormatOf(EDateFormat order, Char dateSeparator, Char timeSeparator)
{
    return {static_cast<char16_t>(dateSeparator), static_cast<char16_t>(timeSeparator), order};
}

template <class Char>
int32_t Write(ShortText const& text, Char* out)
{
    return static_cast<int32_t>(text.CopyTo(out) - out);
}

} // namespace

ShortText PrintDate(DateEncoded date, DTFormat const& format)
{
    ShortText text;
    for (char const field : GetDateFieldOrder(format.dateOrder)) {
        // The text is empty only before the first field, so separators go between fields and never
        // lead.
        if (!text.view().empty())
            text.Append(static_cast<char>(format.dateSeparator));
        if (field == 'Y')
            AppendYear(text, date.year());
        else
            text.AppendDigits(field == 'M' ? date.month() : date.day(), 2);
    }
    return text;
}

ShortText PrintTime(TimeEncoded time, DTFormat const& format)
{
    ShortText text;
    AppendTime(text, time, format);
    return text;
}

ShortText PrintDateTime(DateTimeEncoded moment, DTFormat const& format)
{
    ShortText text = PrintDate(moment.date(), format);
    // Without a date the time is left out too, so an unknown order does not produce a lone time.
    if (!text.view().empty()) {
        text.Append(' ');
        AppendTime(text, moment.time(), format);
    }
    return text;
}

int32_t Convert_date_str_fast(DateEncoded const& date, EDateFormat order, char separator, char* out)
{
    // `PrintDate` reads only the date separator; the second argument merely fills the format.
    return Write(PrintDate(date, FormatOf(order, separator, separator)), out);
}

int32_t Convert_date_str_fast(DateEncoded const& date, EDateFormat order, char16_t separator, char16_t* out)
{
    return Write(PrintDate(date, FormatOf(order, separator, separator)), out);
}

int32_t Convert_time_str_aa_fast(TimeEncoded const& time, char separator, char* out)
{
    return Write(PrintTime(time, {.timeSeparator = static_cast<char16_t>(separator)}), out);
}

int32_t Convert_time_str_uu_fast(TimeEncoded const& time, char16_t separator, char16_t* out)
{
    return Write(PrintTime(time, {.timeSeparator = separator}), out);
}

int32_t Convert_datetime_str_fast(DateTimeEncoded const& moment, EDateFormat order, char dateSeparator,
                                  char timeSeparator, char* out)
{
    return Write(PrintDateTime(moment, FormatOf(order, dateSeparator, timeSeparator)), out);
}

int32_t Convert_datetime_str_fast(DateTimeEncoded const& moment, EDateFormat order, char16_t dateSeparator,
                                  char16_t timeSeparator, char16_t* out)
{
    return Write(PrintDateTime(moment, FormatOf(order, dateSeparator, timeSeparator)), out);
}

} // namespace xeb
