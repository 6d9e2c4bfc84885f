#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

/// Milliseconds of a clock that never goes back; its origin is no calendar date.
WSHARED_API uint64_t GetTimeStamp_Milliseconds();

/// Units of 100 nanoseconds since 1970-01-01 00:00 UTC. The system time is read once, at the
/// first call, so the result does not jump when the clock is set.
WSHARED_API uint64_t GetMagicTimeStamp();

} // namespace xeb
