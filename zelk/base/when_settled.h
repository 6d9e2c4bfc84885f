#pragma once

#include "platform/Export.h"

#include <functional>

namespace zelk::internal {

/// Runs `task` as soon as this thread is building no `once` value, which may be now.
///
/// This is for work that a class description causes and that needs other classes, which may in turn derive from the
/// one being described. A postponed task runs under the definition lock, and its failure is logged.
WSHARED_API void when_settled(std::function<void()> task);

} // namespace zelk::internal
