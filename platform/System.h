#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace platform {

/// The processors that are online; at least 1.
int processorCount();

/// The machine's physical memory in bytes.
uint64_t physicalMemory();

/// Gives the pages of the C heap that hold no allocation back to the system, wherever they lie in the heap. It takes
/// time in proportion to the free memory, so it is for after a large release, not for every one.
void releaseFreeMemory() noexcept;

/// The size of the system's large pages, by which it can back memory with one entry where it would take 512.
inline constexpr size_t LARGE_PAGE_BYTES = size_t{2} << 20;

/// Asks the system to back the large pages that lie whole within the `bytes` at `at` with large pages where it can:
/// where its setting allows them for memory that asks and it has them free. Answers the part of the range that it asked
/// for, which starts and ends on a large page's boundary, or an empty span where no large page lies whole in the range.
/// Memory that the system cannot back so stays as it is, and the call fails in no other way.
std::span<std::byte> preferLargePages(void* at, size_t bytes) noexcept;

/// Has the system back the pages of the system that lie whole within the `bytes` at `at` with memory now, as a first
/// write to each would, in one call rather than a fault for each. Pages already backed stay as they are; where the
/// system cannot, each page is backed when it is first touched, as before.
void populatePages(void* at, size_t bytes) noexcept;

/// Gives back to the system the memory of the pages of the system that lie whole within the `bytes` at `at`, so that
/// it no longer counts to the process; the range stays the process's, and each page reads as zeros when it is next
/// touched. The parts of pages at its ends, and a range that the system refuses, stay as they are.
void discardPages(void* at, size_t bytes) noexcept;

/// Has `prepare` run in a thread that forks the process, before the fork, then `parent` in the parent and `child` in
/// the child, once the fork is made: so that a lock taken by `prepare` is held by no thread that the child lacks.
/// Handlers registered later prepare first and resume last, so that a lock that is taken while another is held is
/// registered before it. Throws `std::bad_alloc` where there is no memory to register them.
void keepAcrossFork(void (*prepare)(), void (*parent)(), void (*child)());

} // namespace platform
