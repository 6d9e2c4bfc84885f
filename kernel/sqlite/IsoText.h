#pragma once

#include "XEB/publ/Values/DateEncodings.h"

#include <optional>
#include <string>
#include <string_view>

// Dates and times as SQLite's own functions write them: "2024-03-31", "10:15:00", and the two with a space between.
// Milliseconds follow a point unless they are 0. Such texts sort in calendar order.

namespace kernel::sqlite {

/// Each throws `xValueError` for fields out of range, which could not be read back.
void AppendIso(std::string& text, xeb::DateEncoded date);
void AppendIso(std::string& text, xeb::TimeEncoded time);
void AppendIso(std::string& text, xeb::DateTimeEncoded moment);

/// Each reads a whole text, or gives nothing. Seconds may be left out; so may the time of a date-time, which may also
/// follow a "T".
std::optional<xeb::DateEncoded> ParseIsoDate(std::string_view text);
std::optional<xeb::TimeEncoded> ParseIsoTime(std::string_view text);
std::optional<xeb::DateTimeEncoded> ParseIsoDateTime(std::string_view text);

} // namespace kernel::sqlite
