#pragma once

#include "XEB/publ/Values/I_Value.h"

#include <cstdint>

namespace xeb {

/// Orders values of any two kinds: negative, zero or positive. Null sorts first.
///
/// Integer, floating and money kinds compare by their numbers. A value compared with an enumerated one is taken
/// as an item of its type, and throws `xValueError` if it is none. Otherwise the value with the smaller
/// `get_MaxChars` (in a tie, `left`) is converted to the kind of the other; where it cannot be, the type codes
/// decide.
WSHARED_API int32_t SmartCompare(I_Value const& left, I_Value const& right);
WSHARED_API int32_t SmartCompare(smart_ptr<I_Value const> const& left, smart_ptr<I_Value const> const& right);

} // namespace xeb
