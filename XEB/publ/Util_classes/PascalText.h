#pragma once

#include "platform/Export.h"

#include <cstdint>

// Copies between NUL-terminated texts and texts whose first byte is their length. A null pointer makes them do nothing.

namespace xeb {

/// Copies at most `maximum` characters, and never more than 255, behind the length byte of `target`.
WSHARED_API void c2pstrcpy(char const* source, uint8_t* target, uint16_t maximum);

/// Copies at most `maximum` characters and terminates them.
WSHARED_API void p2cstrcpy(uint8_t const* source, char* target, uint16_t maximum);

} // namespace xeb
