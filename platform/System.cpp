#include "platform/System.h"

#include <algorithm>
#include <new>

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

namespace platform {

int processorCount()
{
    return static_cast<int>(std::max(sysconf(_SC_NPROCESSORS_ONLN), 1L));
}

uint64_t physicalMemory()
{
    auto const pages = static_cast<uint64_t>(std::max(sysconf(_SC_PHYS_PAGES), 0L));
    return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

void releaseFreeMemory() noexcept
{
    malloc_trim(0);
}

std::span<std::byte> preferLargePages(void* at, size_t bytes) noexcept
{
    auto const start = reinterpret_cast<uintptr_t>(at);
    uintptr_t const first = (start + LARGE_PAGE_BYTES - 1) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
    uintptr_t const end = (start + bytes) / LARGE_PAGE_BYTES * LARGE_PAGE_BYTES;
    if (first < start || end <= first)
        return {};
    auto* const whole = reinterpret_cast<std::byte*>(first);
    // A system without large pages refuses the advice, which leaves the memory as it was.
    madvise(whole, end - first, MADV_HUGEPAGE);
    return {whole, end - first};
}

namespace {

/// Advises `advice` for the pages of the system that lie whole within the `bytes` at `at`, where there are any.
void advise_whole_pages(void* at, size_t bytes, int advice) noexcept
{
    auto const pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    auto const start = reinterpret_cast<uintptr_t>(at);
    uintptr_t const first = (start + pageBytes - 1) / pageBytes * pageBytes;
    uintptr_t const end = (start + bytes) / pageBytes * pageBytes;
    if (first < start || end <= first)
        return;
    madvise(reinterpret_cast<void*>(first), end - first, advice);
}

} // namespace

void populatePages(void* at, size_t bytes) noexcept
{
    // A system older than the advice refuses it, and the pages are faulted in as they are written.
    advise_whole_pages(at, bytes, MADV_POPULATE_WRITE);
}

void discardPages(void* at, size_t bytes) noexcept
{
    advise_whole_pages(at, bytes, MADV_DONTNEED);
}

void keepAcrossFork(void (*prepare)(), void (*parent)(), void (*child)())
{
    if (pthread_atfork(prepare, parent, child) != 0)
        throw std::bad_alloc();
}

} // namespace platform
