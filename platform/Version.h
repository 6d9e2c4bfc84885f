#pragma once

#include "platform/Export.h"

namespace platform {

/// The version of the loaded library, as "major.minor".
WSHARED_API char const* library_version() noexcept;

} // namespace platform
