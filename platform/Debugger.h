#pragma once

#include "platform/Export.h"

namespace platform {

/// Whether a debugger traces the process.
WSHARED_API bool isDebuggerAttached();

/// Stops in the debugger that traces the process, and does nothing when none does.
WSHARED_API void breakIntoDebugger();

} // namespace platform
