/*
 * Turns packed dates and times into ISO text and reads them back. Writing checks the fields first
 * and then appends zero-padded numbers to the caller's string. Reading moves a scanner over the
 * text from front to back: its steps consume characters and clear a shared flag when something is
 * not as expected, but do not stop. The flag and the unread rest are judged once, in Finish, so a
 * parser has to pass its result through there.
 */
#include "kernel/sqlite/IsoText.h"

#include "kernel/sqlite/Errors.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace kernel::sqlite {
namespace {

constexpr size_t kFieldDigits = 2;
constexpr size_t kFractionDigits = 3;
constexpr size_t kYearDigits = 4;
constexpr size_t kMaxYearDigits = 7;

void AppendPadded(std::string& text, int32_t number, size_t width)
{
    // The number must not be negative, since a sign would count as a digit. With a width of 2, 7
    // becomes "07"; a number longer than the width is written in full, and `min` keeps the
    // subtraction from wrapping around.
    std::string const digits = std::to_string(number);
    text.append(width - std::min(width, digits.size()), '0') += digits;
}

bool IsInRange(uint32_t month, uint32_t day)
{
    // Upper limits are enough for the test: a month or day of 0 passes, and the day is not
    // compared with the length of its month.
    return month <= DateEncoded::kMaxMonth && day <= DateEncoded::kMaxDay;
}

bool IsInRange(uint32_t hours, uint32_t minutes, uint32_t seconds, uint32_t milliseconds)
{
    return hours <= TimeEncoded::kMaxHours && minutes <= TimeEncoded::kMaxMinutes &&
           seconds <= TimeEncoded::kMaxSeconds && milliseconds <= TimeEncoded::kMaxMilliseconds;
}

/// Reads a text from its front, and remembers whether all was as expected.
class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    bool Skip(char c)
    {
        bool const isThere = m_rest.starts_with(c);
        // The flag counts as 1 or 0 characters, so a character that is not there consumes nothing.
        m_rest.remove_prefix(isThere);
        return isThere;
    }

    DateEncoded ReadDate()
    {
        int32_t const sign = Skip('-') ? -1 : 1;
        int32_t const year = sign * static_cast<int32_t>(ReadNumber(kYearDigits, kMaxYearDigits));
        uint32_t const month = ReadFieldAfter('-');
        uint32_t const day = ReadFieldAfter('-');
        // Pack runs even after a failed check; Finish then discards what it made.
        Expect(year >= DateEncoded::kMinYear && year <= DateEncoded::kMaxYear && IsInRange(month, day));
        return DateEncoded::Pack(year, month, day);
    }

    TimeEncoded ReadTime()
    {
        uint32_t const hours = ReadNumber(kFieldDigits, kFieldDigits);
        uint32_t const minutes = ReadFieldAfter(':');
        // Seconds may be missing if the text ends after the minutes: "10:15" gives 0, while
        // "10:15.5" fails for want of a colon.
        uint32_t const seconds = m_rest.empty() ? 0 : ReadFieldAfter(':');
        uint32_t milliseconds = 0;
        if (Skip('.')) {
            // The length is taken before reading, to scale short fractions: ".5" reads 5 with one
            // digit and is multiplied twice, to 500; ".05" gives 50. A fourth digit stays unread,
            // and Finish rejects the text.
            size_t digits = m_rest.size();
            for (milliseconds = ReadNumber(1, kFractionDigits); digits < kFractionDigits; ++digits)
                milliseconds *= 10;
        }
        Expect(IsInRange(hours, minutes, seconds, milliseconds));
        return TimeEncoded::Pack(hours, minutes, seconds, milliseconds);
    }

    template <class T>
    std::optional<T> Finish(T result) const
    {
        return m_isGood && m_rest.empty() ? std::optional(result) : std::nullopt;
    }

private:
    void Expect(bool condition) { m_isGood = m_isGood && condition; }

    uint32_t ReadNumber(size_t minDigits, size_t maxDigits)
    {
        // The cut limits how many digits are taken, so seven at most, which cannot overflow. For
        // an unsigned number `from_chars` accepts neither sign nor space; without a digit it
        // consumes nothing and leaves 0.
        std::string_view const field = m_rest.substr(0, maxDigits);
        uint32_t number = 0;
        char const* const end = std::from_chars(field.data(), field.data() + field.size(), number).ptr;
        auto const digits = static_cast<size_t>(end - field.data());
        Expect(digits >= minDigits);
        m_rest.remove_prefix(digits);
        return number;
    }

    uint32_t ReadFieldAfter(char separator)
    {
        Expect(Skip(separator));
        return ReadNumber(kFieldDigits, kFieldDigits);
    }

    std::string_view m_rest;
    bool m_isGood = true;
};

} // namespace

void AppendIso(std::string& text, DateEncoded date)
{
    // Checked before the first character is appended, so a refused date leaves the text as it was.
    if (!IsInRange(date.month(), date.day()))
        throw xValueError(ErrorCode::kDateLimits, "The date is out of range.");
    // The sign is written apart from the padded digits: the year -44 becomes "-0044".
    if (date.year() < 0)
        text += '-';
    AppendPadded(text, std::abs(date.year()), kYearDigits);
    AppendPadded(text += '-', date.month(), kFieldDigits);
    AppendPadded(text += '-', date.day(), kFieldDigits);
}

void AppendIso(std::string& text, TimeEncoded time)
{
    if (!IsInRange(time.hours(), time.minutes(), time.seconds(), time.milliseconds()))
        throw xValueError(ErrorCode::kTimeLimits, "The time is out of range.");
    AppendPadded(text, time.hours(), kFieldDigits);
    AppendPadded(text += ':', time.minutes(), kFieldDigits);
    AppendPadded(text += ':', time.seconds(), kFieldDigits);
    if (time.milliseconds() != 0)
        AppendPadded(text += '.', time.milliseconds(), kFractionDigits);
}

void AppendIso(std::string& text, DateTimeEncoded moment)
{
    AppendIso(text, moment.date());
    AppendIso(text += ' ', moment.time());
}

std::optional<DateEncoded> ParseIsoDate(std::string_view text)
{
    Scanner scanner(text);
    // The argument is read before the body of Finish runs, so the flag and the rest are final by
    // then.
    return scanner.Finish(scanner.ReadDate());
}

std::optional<TimeEncoded> ParseIsoTime(std::string_view text)
{
    Scanner scanner(text);
    return scanner.Finish(scanner.ReadTime());
}

std::optional<DateTimeEncoded> ParseIsoDateTime(std::string_view text)
{
    Scanner scanner(text);
    DateEncoded const date = scanner.ReadDate();
    // Without a separator the time keeps its default, and Finish accepts the text just if it ended
    // with the date.
    TimeEncoded const time = scanner.Skip(' ') || scanner.Skip('T') ? scanner.ReadTime() : TimeEncoded();
    return scanner.Finish(DateTimeEncoded::Pack(date, time));
}

} // namespace kernel::sqlite
