#pragma once

#include "zelk/core/Any.h"

namespace zelk {

/// The process's one table of global values, through which hosts and scripts extend the scripting environments. It
/// is made empty on first use and lives as long as the process.
WSHARED_API HashMap<String, Any> const& globals();

} // namespace zelk
