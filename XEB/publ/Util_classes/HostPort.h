#pragma once

#include "XEB/publ/Core/MemPtr.h"
#include "platform/Export.h"

namespace xeb {

/// Splits "host:port" at its last colon; without one, `port` stays as it is. The host is cut to leave room for its
/// terminator, and the rest of its buffer is zeroed.
WSHARED_API void SplitHostPort(char const* text, MemPtr<char>* host, int32_t& port);

} // namespace xeb
