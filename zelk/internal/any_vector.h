#pragma once

#include "zelk/core/Any.h"
#include "zelk/internal/small_vector.h"

namespace zelk::internal {

/// The vector in which values travel between the library's parts.
using any_vector = small_vector<Any, 6>;

} // namespace zelk::internal
