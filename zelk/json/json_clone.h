#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// A copy of a JSON array or object that shares no container with it at any depth; the scalars are shared. A
/// container met again inside itself becomes None. Any other value is its own copy. Nesting is bounded only by memory.
Any clone_json_value(Any const& value);

} // namespace zelk::internal
