#pragma once

#include "XEB/publ/Core/String.h"

namespace xeb {

inline constexpr size_t kMD5HexLength = 32;

/// Writes the MD5 digest (RFC 1321) of the text's UTF-8 form as `kMD5HexLength` upper-case hex digits, without a
/// terminator.
WSHARED_API void GetMD5(String const& text, uint8_t* output);

} // namespace xeb
