#pragma once

#include "platform/Export.h"

namespace xeb {

/// Copies `count` UTF-16 units between areas that do not overlap. Returns `target`.
WSHARED_API char16_t* wu_memcpy(char16_t* target, char16_t const* source, int count);

/// Stores `unit` `count` times. Returns `target`.
WSHARED_API char16_t* wu_memset(char16_t* target, char16_t unit, int count);

} // namespace xeb
