#pragma once

#include "platform/Export.h"

#include <cstdint>

// Quoting for SQL-like text: a backslash before every apostrophe and every backslash.

namespace xeb {

/// Writes the terminated result into `output`, which holds twice the text's length plus one, and returns its length.
WSHARED_API uint32_t EscapeStringA(char* output, char const* text);
WSHARED_API uint32_t EscapeStringU(char16_t* output, char16_t const* text);

/// The result for at most `length` characters (0: all) in a block that the caller gives to `free`. Null gives null.
WSHARED_API char* EscapeStringA(char const* text, uint32_t length = 0);
WSHARED_API char16_t* EscapeStringU(char16_t const* text, uint32_t length = 0);

} // namespace xeb
