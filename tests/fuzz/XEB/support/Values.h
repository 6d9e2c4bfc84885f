#pragma once

#include "XEB/publ/Values/I_Value.h"

#include <string_view>

namespace fuzz {

using Value = xeb::smart_ptr<xeb::I_Value>;

/// An empty value of the kind and form that the first two bytes of `input` select; null for a code without a kind.
Value take_value(std::string_view& input);

/// Does with `value` what a host may do with any value that it has read: prints, copies, compares, converts, indexes
/// and sends it. The library's errors are swallowed.
void exercise(xeb::I_Value const& value);

} // namespace fuzz
