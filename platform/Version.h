#pragma once

#include "platform/Export.h"

namespace platform {

/// The version of the loaded library, as "major.minor".
WSHARED_API char const* libraryVersion() noexcept;

} // namespace platform
