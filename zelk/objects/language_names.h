#pragma once

#include "platform/Export.h"
#include "zelk/core/forward.h"

// The names of the languages that descriptions carry examples for. Each is one shared text that is never freed, so
// naming a language allocates nothing.

namespace zelk::internal {

WSHARED_API String language_name_cpp() noexcept;
WSHARED_API String language_name_js() noexcept;
WSHARED_API String language_name_python() noexcept;

} // namespace zelk::internal
