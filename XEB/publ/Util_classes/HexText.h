#pragma once

#include "XEB/publ/Core/String.h"

#include <array>

namespace xeb {

/// The NUL-terminated texts "00" to "FF".
WSHARED_API extern std::array<char[3], 256> const sHex;

/// A dump of 16 bytes to a line, each line ended by a line feed. With `showCharacters`, a tab and the bytes as
/// characters ("." for one that cannot be printed) follow the hex area. An `indent` above 0 opens each line with
/// `indent` + 1 tabs.
WSHARED_API String DataToHexString(uint8_t const* data, uint32_t length, bool showCharacters = false,
                                   uint32_t indent = 0);

/// The bytes as hex pairs with single spaces between them.
WSHARED_API String DataToHexString_Simple(uint8_t const* data, uint32_t length);

/// Reads `length` characters as pairs of hex digits and sets `length` to the number of bytes. White space is skipped,
/// any other character that is no digit counts as 0, and a lone last digit is dropped. The caller gives the result to
/// `free`. A null text gives null and leaves `length` alone.
WSHARED_API uint8_t* DataFromHexString(char const* text, uint32_t& length);
WSHARED_API uint8_t* DataFromHexString(char16_t const* text, uint32_t& length);

} // namespace xeb
