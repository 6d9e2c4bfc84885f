#pragma once

#include "zelk/core/Any.h"

namespace zelk {

class string_builder;

/// Describes any value for a person. A container that holds itself shows "..." there.
WSHARED_API String display(Any const& value);

namespace internal {

/// Without `quoted`, texts lose their quotes and containers the name of their class.
WSHARED_API void append_display_text(string_builder& text, Any const& value, bool quoted);

} // namespace internal
} // namespace zelk
