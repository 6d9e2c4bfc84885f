#pragma once

#include "zelk/base/small_vector.h"
#include "zelk/core/Any.h"

namespace zelk::internal {

/// The vector in which values travel between the library's parts.
using any_vector = small_vector<Any, 6>;

} // namespace zelk::internal
