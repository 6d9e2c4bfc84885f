#pragma once

#include "XEB/publ/Values/DTFormat.h"
#include "XEB/publ/Values/DateEncodings.h"
#include "XEB/publ/Values/ShortText.h"

#include <cstdint>

// Dates and times as text of a fixed width: 10 characters for a date and one more for a negative year, 12 for a time,
// and for a date-time both with a space between them. Only the last four digits of a year are written. With a value
// that is no date order, a date or date-time has the empty text. Nothing here fails or allocates.

namespace xeb {

WSHARED_API ShortText PrintDate(DateEncoded date, DTFormat const& format);
WSHARED_API ShortText PrintTime(TimeEncoded time, DTFormat const& format);
WSHARED_API ShortText PrintDateTime(DateTimeEncoded moment, DTFormat const& format);

/// These write the text and a terminator to `out`, and return the length of the text.
WSHARED_API int32_t Convert_date_str_fast(DateEncoded const& date, EDateFormat order, char separator, char* out);
WSHARED_API int32_t Convert_date_str_fast(DateEncoded const& date, EDateFormat order, char16_t separator,
                                          char16_t* out);
WSHARED_API int32_t Convert_time_str_aa_fast(TimeEncoded const& time, char separator, char* out);
WSHARED_API int32_t Convert_time_str_uu_fast(TimeEncoded const& time, char16_t separator, char16_t* out);
WSHARED_API int32_t Convert_datetime_str_fast(DateTimeEncoded const& moment, EDateFormat order, char dateSeparator,
                                              char timeSeparator, char* out);
WSHARED_API int32_t Convert_datetime_str_fast(DateTimeEncoded const& moment, EDateFormat order, char16_t dateSeparator,
                                              char16_t timeSeparator, char16_t* out);

} // namespace xeb
