#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

/// Freezes the object, or what a computed value or a weak reference stands for too, and then calls an instance's
/// "__freeze__", which may freeze more. Elements and fields stay as they are. Answers the object itself.
WSHARED_API Any freeze_impl(Any const& object);

} // namespace zelk::internal
