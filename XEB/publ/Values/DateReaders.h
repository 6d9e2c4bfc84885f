#pragma once

#include "XEB/publ/Values/DTFormat.h"
#include "XEB/publ/Values/DateEncodings.h"

#include <cstdint>
#include <string_view>

// Dates and times from text. A null or empty text is the empty value. Where a text has an `end`, a null one means
// up to the terminator.

namespace xeb {

/// The checked readers, for `char` and `char16_t`. They throw `xValueError`: for a text of the wrong form with the
/// text, the position of the fault (from 1) and the format's description; for a field out of range with the text.
///
/// A date has the format's order and separator, or else the form "2024-03-31". A year written with fewer than four
/// characters is given its century. The day is not checked against the length of the month.
template <class Char>
WSHARED_API DateEncoded ReadDate(std::basic_string_view<Char> text, DTFormat const& format);

/// A time may end after any field. Its milliseconds are a number, not a fraction, also when a point precedes them.
template <class Char>
WSHARED_API TimeEncoded ReadTime(std::basic_string_view<Char> text, DTFormat const& format);

/// A date, and optionally one space and a time.
template <class Char>
WSHARED_API DateTimeEncoded ReadDateTime(std::basic_string_view<Char> text, DTFormat const& format);

/// The checked readers over pointers. An error leaves `out` as it was, and so does a null UTF-16 text.
WSHARED_API void Convert_str_date_aa_aux(char const* text, DTFormat const* format, DateEncoded& out);
WSHARED_API void Convert_str_time_aa_aux(char const* text, DTFormat const* format, TimeEncoded& out);
WSHARED_API void Convert_str_datetime_aa_aux(char const* text, DTFormat const* format, DateTimeEncoded& out);
WSHARED_API void Convert_str_date_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                         DateEncoded& out);
WSHARED_API void Convert_str_time_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                         TimeEncoded& out);
WSHARED_API void Convert_str_datetime_uu_aux(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                             DateTimeEncoded& out);

/// The readers that check nothing: any one character separates two fields, fields that are not found are 0, and no
/// century is added. A result is the number of characters in the year as written (4 for an empty text).
WSHARED_API uint16_t Convert_str_date_aa_fast(char const* text, DTFormat const* format, DateEncoded& out);
WSHARED_API void Convert_str_time_aa_fast(char const* text, DTFormat const* format, TimeEncoded& out);
WSHARED_API uint16_t Convert_str_datetime_aa_fast(char const* text, DTFormat const* format, DateTimeEncoded& out);
WSHARED_API uint16_t Convert_str_date_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                              DateEncoded& out);
WSHARED_API void Convert_str_time_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                          TimeEncoded& out);
WSHARED_API uint16_t Convert_str_datetime_uu_fast(char16_t const* begin, char16_t const* end, DTFormat const* format,
                                                  DateTimeEncoded& out);

} // namespace xeb
