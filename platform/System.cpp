#include "platform/System.h"

#include <algorithm>
#include <new>

#include <malloc.h>
#include <pthread.h>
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

void keepAcrossFork(void (*prepare)(), void (*parent)(), void (*child)())
{
    if (pthread_atfork(prepare, parent, child) != 0)
        throw std::bad_alloc();
}

} // namespace platform
