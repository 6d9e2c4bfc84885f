#pragma once

#include "XEB/publ/Values/I_Value.h"

#include <cstdint>

namespace xeb {

/// The flags of `Value2StringAlg`.
namespace TextForm {

inline constexpr uint16_t kPlain = 0;

/// The kind's name before the quoted text, as in LONG'5'. Texts are only quoted.
inline constexpr uint16_t kTyped = 1;

/// For an SQL statement: arrays open with "ARRAY[", and BOOLEAN, binary and OBJECTPTR values are typed.
inline constexpr uint16_t kSQL = 2;

/// One JSON item. The other flags are ignored.
inline constexpr uint16_t kJSON = 4;

} // namespace TextForm

/// Appends `value`, written as the kind `code`, to `out`. Arrays and variants are written with what they hold. A null
/// value or an empty variant is "NULL", and a kind without a text form "nullptr"; in JSON both are "null", and so are
/// NaN and infinity.
WSHARED_API void Value2StringAlg(uint32_t code, I_Value const* value, uint16_t flags, String& out);

} // namespace xeb
