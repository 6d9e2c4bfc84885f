#pragma once

#include <cstdint>

namespace platform {

/// The processors that are online; at least 1.
int processorCount();

/// The machine's physical memory in bytes.
uint64_t physicalMemory();

} // namespace platform
