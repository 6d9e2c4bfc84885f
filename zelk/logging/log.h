#pragma once

#include "zelk/core/Any.h"

// How the library reports what it cannot return.

namespace zelk {

WSHARED_API void log_error(Any const& message);
WSHARED_API void log_warning(Any const& message);

} // namespace zelk
