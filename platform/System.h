#pragma once

#include <cstdint>

namespace platform {

/// The processors that are online; at least 1.
int processorCount();

/// The machine's physical memory in bytes.
uint64_t physicalMemory();

/// Gives the pages of the C heap that hold no allocation back to the system, wherever they lie in the heap. It takes
/// time in proportion to the free memory, so it is for after a large release, not for every one.
void releaseFreeMemory() noexcept;

} // namespace platform
