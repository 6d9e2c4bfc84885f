#pragma once

#include "XEB/publ/Values/DTFormat.h"
#include "XEB/publ/Values/I_Value.h"
#include "XEB/publ/Values/ValueFactory.h"
#include "tests/XEB/support/Allocations.h"
#include "tests/XEB/support/Sibling.h"
#include "tests/support/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace test {

using Value = xeb::smart_ptr<xeb::I_Value>;

/// Dates as "2024-03-31" and times as "10:15:00:000", whatever the system's locale is.
inline constexpr xeb::DTFormat kIsoFormat = {u'-', u':', xeb::EDateFormat::kYMD};

/// An empty value of the kind `code` with default parameters. Dates and times have `kIsoFormat`, and enumerated
/// values a `TestEnumType`.
Value make_value(uint32_t code, bool nullable = false);

/// The same, set from `text`.
Value make_value(uint32_t code, char const* text);

/// The index key of `value`, which must be as long as the value announces.
std::string key_of(xeb::I_Value const& value, bool swap = false);

/// -1, 0 or 1.
inline int32_t sign_of(int64_t order)
{
    return (order > 0) - (order < 0);
}

} // namespace test
