/*
 * Turns `char` or `char16_t` text into packed dates, times and date-times. The checked path walks
 * a text at least twice, each time with a new cursor: a check function first settles the form and
 * the format, then the scan functions collect plain numbers, which are tested for range before
 * they are packed. The fast path runs the same scans directly and packs whatever they yield. The
 * scans accept any character as a separator, so the checked path must scan with the very format
 * that passed the check. The exported functions at the end turn pointers into views and pick a
 * path.
 */
#include "XEB/publ/Values/DateReaders.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Core/TextView.h"
#include "XEB/publ/Util_classes/Ascii.h"
#include "XEB/publ/Util_classes/NumberText.h"
#include "XEB/publ/Values/ScalarText.h"

#include <algorithm>
#include <optional>

namespace xeb {
namespace {

template <class Char>
using Text = std::basic_string_view<Char>;

constexpr uint16_t kFullYearLength = 4;

/// The numbers as they were written, before any is cut to its width.
struct DateNumbers {
    int64_t year = 0;
    int64_t month = 0;
    int64_t day = 0;

    bool IsEmpty() const { return year == 0 && month == 0 && day == 0; }

    // The all-zero date passes as the empty value, although a month or day of 0 is refused in any
    // other date.
    bool IsValid() const
    {
        return IsEmpty() || (year >= DateEncoded::kMinYear && year <= DateEncoded::kMaxYear && month >= 1 &&
                             month <= DateEncoded::kMaxMonth && day >= 1 && day <= DateEncoded::kMaxDay);
    }

    // `ScanField` keeps each number within `int32_t`, so the year survives its cast, but a
    // negative month or day would wrap to a large unsigned number. The checked readers rule that
    // out with `IsValid` first.
    DateEncoded Pack() const
    {
        return DateEncoded::Pack(static_cast<int32_t>(year), static_cast<uint32_t>(month), static_cast<uint32_t>(day));
    }
};

struct TimeNumbers {
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
    int64_t milliseconds = 0;

    // Upper limits are enough on the checked path, because `CheckTime` lets no sign through.
    bool IsValid() const
    {
        return hours <= TimeEncoded::kMaxHours && minutes <= TimeEncoded::kMaxMinutes &&
               seconds <= TimeEncoded::kMaxSeconds && milliseconds <= TimeEncoded::kMaxMilliseconds;
    }

    TimeEncoded Pack() const
    {
        return TimeEncoded::Pack(static_cast<uint32_t>(hours), static_cast<uint32_t>(minutes),
                                 static_cast<uint32_t>(seconds), static_cast<uint32_t>(milliseconds));
    }
};

/// A separator of a format as it stands in a text.
template <class Char>
Char InText(char16_t separator)
{
    // Only the low byte of the separator is kept, for both character types. Going through
    // `unsigned char` prevents sign extension, so 0xB7 stays 0xB7 in UTF-16 text.
    return static_cast<Char>(static_cast<unsigned char>(separator));
}

/// A position in a text, which only moves forward and never past the end.
template <class Char>
class Cursor {
public:
    explicit Cursor(Text<Char> text) : m_text(text) {}

    bool AtEnd() const { return m_index == m_text.size(); }
    bool AtDigit() const { return !AtEnd() && ascii::IsDigit(m_text[m_index]); }

    /// Counted from 1.
    size_t position() const { return m_index + 1; }

    // Moves only on a match, so after a failed try the cursor still stands where an alternative
    // can be tried or the fault reported.
    bool Skip(char16_t character)
    {
        bool const found = !AtEnd() && m_text[m_index] == InText<Char>(character);
        m_index += found ? 1 : 0;
        return found;
    }

    /// Steps over at most `maxCount` digits, and tells whether there was one.
    bool SkipDigits(size_t maxCount)
    {
        size_t const first = m_index;
        // Surplus digits are left for the next test to refuse: with a limit of 2, "123" leaves the
        // cursor before the 3, where a separator is then missing.
        while (m_index - first < maxCount && AtDigit())
            ++m_index;
        return m_index != first;
    }

    /// Reads white space, a sign, digits and the one character after them. Once no number is found, this and every
    /// later field is 0.
    int64_t ScanField()
    {
        while (!AtEnd() && ascii::IsSpace(m_text[m_index]))
            ++m_index;
        // At most one sign is taken. In "+-5" the minus is left over, so no number is found.
        bool const isNegative = !Skip('+') && Skip('-');
        if (!AtDigit()) {
            // Jumping to the end is what keeps the later fields at 0. In "12::30" the second field
            // meets a colon, so the 30 is never read.
            m_index = m_text.size();
            return 0;
        }
        int64_t number = 0;
        // Clamping after every digit keeps the next product far inside `int64_t`, however long the
        // number is, and lets the result be negated within `int32_t`.
        while (AtDigit())
            number = std::min<int64_t>(number * 10 + (m_text[m_index++] - '0'), INT32_MAX);
        // The character is dropped without a look. After the last field of a date it is the space,
        // which lets `ScanTime` carry on with the same cursor.
        m_index += AtEnd() ? 0 : 1;
        return isNegative ? -number : number;
    }

private:
    Text<Char> m_text;
    size_t m_index = 0;
};

// A check steps over what fits its form, and leaves the cursor at the fault when it answers false.

template <class Char>
bool CheckDate(Cursor<Char>& cursor, DTFormat const& format)
{
    // Lets long years pass as well formed, so that `IsValid` judges their size and the error is
    // one of range.
    constexpr size_t kMostYearDigits = 255;

    std::string_view const fields = GetDateFieldOrder(format.dateOrder);
    // A minus before the whole date is accepted in every field order; `ScanDate` applies it to the
    // year.
    cursor.Skip('-');
    for (size_t index = 0; index < fields.size(); ++index) {
        bool const isYear = fields[index] == 'Y';
        if (index > 0 && !cursor.Skip(format.dateSeparator))
            return false;
        // A year that is not the first field may carry its own sign, right after the separator.
        if (index > 0 && isYear)
            cursor.Skip('-');
        if (!cursor.SkipDigits(isYear ? kMostYearDigits : 2))
            return false;
    }
    // An order without fields has checked nothing, so it fails here and `ChooseFormat` goes on to
    // its fallback.
    return !fields.empty();
}

template <class Char>
bool CheckTime(Cursor<Char>& cursor, DTFormat const& format)
{
    constexpr size_t kFieldDigits[] = {2, 2, 2, 3};
    constexpr size_t kMilliseconds = 3;

    for (size_t field = 0; field < std::size(kFieldDigits); ++field) {
        // A missing separator ends the time, which is correct only at the end of the text: "12:30"
        // passes, "12:30x" does not. The point is an alternative before the milliseconds alone.
        if (field > 0 && !cursor.Skip(format.timeSeparator) && !(field == kMilliseconds && cursor.Skip('.')))
            return cursor.AtEnd();
        if (!cursor.SkipDigits(kFieldDigits[field]))
            return false;
    }
    return true;
}

template <class Char>
bool CheckDateTime(Cursor<Char>& cursor, DTFormat const& format)
{
    // Once a space has been stepped over, at least the hours must follow, so a date with a
    // trailing space fails.
    return CheckDate(cursor, format) && (!cursor.Skip(' ') || CheckTime(cursor, format));
}

template <class Char>
using Check = bool (*)(Cursor<Char>&, DTFormat const&);

/// The position of the first character of `text` that does not pass `check`.
template <class Char>
std::optional<size_t> FindFault(Text<Char> text, Check<Char> check, DTFormat const& format)
{
    Cursor cursor(text);
    // Text left over after a passed check is a fault too: "2024-03-31x" gives position 11. When
    // something is missing at the end, the position is one past the last character.
    if (check(cursor, format) && cursor.AtEnd())
        return std::nullopt;
    return cursor.position();
}

template <class Char>
[[noreturn]] void ThrowMalformed(uint32_t code, Text<Char> text, size_t position, String const& description)
{
    throw xValueError(code, String(text).c_str(), String(FormatInteger(position).view()).c_str(), description.c_str());
}

template <class Char>
[[noreturn]] void ThrowOutOfRange(uint32_t code, Text<Char> text)
{
    throw xValueError(code, String(text).c_str());
}

/// The format in which `text` passes `check`: the caller's, or else the one of "2024-03-31".
template <class Char>
DTFormat ChooseFormat(Text<Char> text, Check<Char> check, DTFormat const& format, uint32_t errorCode,
                      String (*describe)(DTFormat const*))
{
    // The caller's format has priority, so a text that fits both forms is read in the caller's
    // order.
    if (!FindFault(text, check, format))
        return format;

    // Everything but the date order and separator comes from `System()`, so a date-time that falls
    // back is also checked with that time separator, not the caller's.
    DTFormat fallback = DTFormat::System();
    fallback.dateOrder = EDateFormat::kYMD;
    fallback.dateSeparator = u'-';
    // The position comes from the attempt with the fallback, while the description is that of the
    // caller's format.
    if (auto const fault = FindFault(text, check, fallback))
        ThrowMalformed(errorCode, text, *fault, describe(&format));
    return fallback;
}

template <class Char>
DateNumbers ScanDate(Cursor<Char>& cursor, DTFormat const& format)
{
    DateNumbers date;
    // Taken off before the fields so that it reaches the year in any order: "-31.03.2024" read day
    // first gives the year -2024, not the day -31.
    bool const isNegative = cursor.Skip('-');
    for (char const field : GetDateFieldOrder(format.dateOrder))
        (field == 'Y' ? date.year : field == 'M' ? date.month : date.day) = cursor.ScanField();
    if (isNegative)
        date.year = -date.year;
    return date;
}

template <class Char>
TimeNumbers ScanTime(Cursor<Char>& cursor)
{
    // The elements of a braced list are evaluated from left to right, and these reads of one
    // cursor depend on it. As ordinary function arguments their order would be unspecified.
    return {cursor.ScanField(), cursor.ScanField(), cursor.ScanField(), cursor.ScanField()};
}

template <class Char>
Text<Char> DatePart(Text<Char> dateTime)
{
    // Without a space, `find` gives `npos` and the whole text is kept.
    return dateTime.substr(0, dateTime.find(Char{' '}));
}

/// The characters of the year in the text of a date; 0 when a separator next to it is missing.
template <class Char>
uint16_t YearLength(Text<Char> date, DTFormat const& format)
{
    if (date.empty())
        return kFullYearLength;

    Char const separator = InText<Char>(format.dateSeparator);
    size_t const first = date.find(separator);
    if (first == date.npos)
        return 0;
    size_t const second = date.find(separator, first + 1);
    // The length is a distance between separators, not a count of digits. "24-03-31" with the year
    // first gives 2, and "31.03.24" with the year last gives 8 - 5 - 1 = 2.
    switch (GetDateFieldOrder(format.dateOrder).find('Y')) {
    case 0: return static_cast<uint16_t>(first);
    case 1: return static_cast<uint16_t>(second == date.npos ? 0 : second - first - 1);
    case 2: return static_cast<uint16_t>(date.size() - date.rfind(separator) - 1);
    default: return 0;
    }
}

template <class Char>
DateEncoded PackWithCentury(DateNumbers numbers, Text<Char> date, DTFormat const& format)
{
    // How the year was written decides, not its value: "24" is expanded and "0024" stays 24. The
    // empty date is left out, since a century would turn it into a year with month 0 and day 0.
    if (!numbers.IsEmpty() && YearLength(date, format) < kFullYearLength)
        numbers.year = format.ExpandYear(static_cast<int32_t>(numbers.year));
    return numbers.Pack();
}

template <class Char>
uint16_t ReadDateFast(Text<Char> text, DTFormat const& format, DateEncoded& out)
{
    Cursor cursor(text);
    // Packed without `IsValid`. The returned length still tells "24" from "0024", which pack
    // alike.
    out = ScanDate(cursor, format).Pack();
    return YearLength(text, format);
}

template <class Char>
TimeEncoded ReadTimeFast(Text<Char> text)
{
    Cursor cursor(text);
    return ScanTime(cursor).Pack();
}

template <class Char>
uint16_t ReadDateTimeFast(Text<Char> text, DTFormat const& format, DateTimeEncoded& out)
{
    // With no date fields `ScanDate` would consume nothing, and the time would be read from the
    // numbers of the date. An empty text makes both parts 0 instead.
    Cursor cursor(GetDateFieldOrder(format.dateOrder).empty() ? Text<Char>() : text);
    // Needs a statement of its own: the time continues where the date left the cursor, and
    // function arguments have no fixed order.
    DateEncoded const date = ScanDate(cursor, format).Pack();
    out = DateTimeEncoded::Pack(date, ScanTime(cursor).Pack());
    return YearLength(DatePart(text), format);
}

} // namespace

template <class Char>
DateEncoded ReadDate(Text<Char> text, DTFormat const& format)
{
    if (text.empty())
        return {};
    DTFormat const used = ChooseFormat(text, CheckDate<Char>, format, ErrorCode::kDateFormat, GetDateFormatA);
    Cursor cursor(text);
    DateNumbers const date = ScanDate(cursor, used);
    // Tests the year as written, before the century is added and before `Pack` narrows the
    // numbers.
    if (!date.IsValid())
        ThrowOutOfRange(ErrorCode::kDateLimits, text);
    return PackWithCentury(date, text, used);
}

template <class Char>
TimeEncoded ReadTime(Text<Char> text, DTFormat const& format)
{
    if (text.empty())
        return {};
    // Times have no fallback form; the caller's separator is the only one tried, apart from the
    // point before the milliseconds.
    if (auto const fault = FindFault(text, CheckTime<Char>, format))
        ThrowMalformed(ErrorCode::kTimeFormat, text, *fault, GetTimeFormatA(&format));
    Cursor cursor(text);
    TimeNumbers const time = ScanTime(cursor);
    if (!time.IsValid())
        ThrowOutOfRange(ErrorCode::kTimeLimits, text);
    return time.Pack();
}

template <class Char>
DateTimeEncoded ReadDateTime(Text<Char> text, DTFormat const& format)
{
    if (text.empty())
        return {};
    DTFormat const used =
        ChooseFormat(text, CheckDateTime<Char>, format, ErrorCode::kDateTimeFormat, GetDateTimeFormat);
    Cursor cursor(text);
    DateNumbers const date = ScanDate(cursor, used);
    // After a date alone the cursor is at the end, so all four fields are 0 and the time is
    // midnight.
    TimeNumbers const time = ScanTime(cursor);
    if (!date.IsValid() || !time.IsValid())
        ThrowOutOfRange(ErrorCode::kDateTimeLimits, text);
    // Only the date part may be measured. In "31.03.24 10:15" with the year last, the whole text
    // would give 14 - 5 - 1 = 8 characters, and the century would not be added.
    return DateTimeEncoded::Pack(PackWithCentury(date, DatePart(text), used), time.Pack());
}

// The templates are defined in this source file, so callers can link only against the character
// types instantiated here.
template DateEncoded ReadDate(std::string_view, DTFormat const&);
template DateEncoded ReadDate(std::u16string_view, DTFormat const&);
template TimeEncoded ReadTime(std::string_view, DTFormat const&);
template TimeEncoded ReadTime(std::u16string_view, DTFormat const&);
template DateTimeEncoded ReadDateTime(std::string_view, DTFormat const&);
template DateTimeEncoded ReadDateTime(std::u16string_view, DTFormat const&);

void Convert_str_date_aa_aux(char const* text, DTFormat const* format, DateEncoded& out)
{
    out = ReadDate(ViewOf(text), *format);
}

void Convert_str_time_aa_aux(char const* text, DTFormat const* format, TimeEncoded& out)
{
    out = ReadTime(ViewOf(text), *format);
}

void Convert_str_datetime_aa_aux(char const* text, DTFormat const* format, DateTimeEncoded& out)
{
    out = ReadDateTime(ViewOf(text), *format);
}

void Convert_str_date_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format, DateEncoded& out)
{
    if (begin)
        out = ReadDate(TextBetween(begin, end), *format);
}

void Convert_str_time_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format, TimeEncoded& out)
{
    if (begin)
        out = ReadTime(TextBetween(begin, end), *format);
}

void Convert_str_datetime_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                 DateTimeEncoded& out)
{
    if (begin)
        out = ReadDateTime(TextBetween(begin, end), *format);
}

uint16_t Convert_str_date_aa_fast(char const* text, DTFormat const* format, DateEncoded& out)
{
    return ReadDateFast(ViewOf(text), *format, out);
}

void Convert_str_time_aa_fast(char const* text, DTFormat const*, TimeEncoded& out)
{
    // The format has no use here, because the scan takes any character as a separator.
    out = ReadTimeFast(ViewOf(text));
}

uint16_t Convert_str_datetime_aa_fast(char const* text, DTFormat const* format, DateTimeEncoded& out)
{
    return ReadDateTimeFast(ViewOf(text), *format, out);
}

uint16_t Convert_str_date_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const* format, DateEncoded& out)
{
    return ReadDateFast(TextBetween(begin, end), *format, out);
}

void Convert_str_time_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const*, TimeEncoded& out)
{
    out = ReadTimeFast(TextBetween(begin, end));
}

uint16_t Convert_str_datetime_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                      DateTimeEncoded& out)
{
    return ReadDateTimeFast(TextBetween(begin, end), *format, out);
}

} // namespace xeb
