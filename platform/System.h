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

/// Has `prepare` run in a thread that forks the process, before the fork, then `parent` in the parent and `child` in
/// the child, once the fork is made: so that a lock taken by `prepare` is held by no thread that the child lacks.
/// Handlers registered later prepare first and resume last, so that a lock that is taken while another is held is
/// registered before it. Throws `std::bad_alloc` where there is no memory to register them.
void keepAcrossFork(void (*prepare)(), void (*parent)(), void (*child)());

} // namespace platform
