// Dates and times from text. The first byte selects the format.

#include "XEB/publ/Values/DateReaders.h"
#include "tests/fuzz/XEB/support/Input.h"

#include <vector>

using namespace xeb;

namespace {

// `take_choice` takes the first byte modulo the six entries, so a byte of 7 selects the second
// one, with `/` and `kMDY`.
constexpr DTFormat kFormats[] = {
    {u'-', u':', EDateFormat::kYMD}, {u'/', u':', EDateFormat::kMDY},  {u'.', u'.', EDateFormat::kDMY},
    {u' ', u' ', EDateFormat::kDYM}, {u'\0', u'1', EDateFormat::kYDM}, {u'-', u':', EDateFormat::kMYD, 0},
};

// The readers are wrapped one by one, so that a text refused as a date is still tried as a time
// and as both.
template <class Char>
void read_checked(std::basic_string_view<Char> text, DTFormat const& format)
{
    fuzz::accepts([&] { ReadDate(text, format); });
    fuzz::accepts([&] { ReadTime(text, format); });
    fuzz::accepts([&] { ReadDateTime(text, format); });
}

} // namespace

void fuzz::run(std::string_view input)
{
    DTFormat const format = take_choice(input, kFormats);
    std::string const text(input);
    std::u16string const wide = widened(input);
    // A vector holds no terminator behind its units, unlike `wide`, so a reader that goes on to
    // `end` leaves the elements.
    std::vector<char16_t> const units(wide.begin(), wide.end());
    char16_t const* const begin = units.data();
    char16_t const* const end = begin + units.size();

    read_checked(input, format);
    read_checked(std::u16string_view(begin, end), format);

    DateEncoded date;
    TimeEncoded time;
    DateTimeEncoded dateTime;
    // These six calls stand outside `accepts`, so an exception from them is a finding. The first
    // three get no length, only the terminated `text`; the `uu` ones get the bounds.
    Convert_str_date_aa_fast(text.c_str(), &format, date);
    Convert_str_time_aa_fast(text.c_str(), &format, time);
    Convert_str_datetime_aa_fast(text.c_str(), &format, dateTime);
    Convert_str_date_uu_fast(begin, end, &format, date);
    Convert_str_time_uu_fast(begin, end, &format, time);
    Convert_str_datetime_uu_fast(begin, end, &format, dateTime);
}
