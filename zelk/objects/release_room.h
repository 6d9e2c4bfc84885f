#pragma once

#include "platform/Export.h"

#include <cstddef>
#include <cstdint>

namespace zelk::internal {

// Handing many values to the release that a `release_turn` makes at once, as a container that dies hands its items,
// without a call for each.

/// Whether the thread is making its ends in its release walk, past the depth of the first frames.
WSHARED_API bool release_walks() noexcept;
/// Room past the top of the thread's release walk for up to `count` objects, each written as its address, in the order
/// of their release; null where none could be had, and the caller adds them one by one. A `release_turn` must run.
WSHARED_API uintptr_t* release_room(size_t count) noexcept;
/// Ends the handing over that `release_room` began, at the place past the last object written.
WSHARED_API void release_handed(uintptr_t const* end) noexcept;

} // namespace zelk::internal
