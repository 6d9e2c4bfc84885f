#include "zelk/memory/block_cache.h"

#include "zelk/memory/commons.h"
#include "zelk/memory/heap.h"

#include <memory>
#include <utility>

// Around a fork, the lock that all threads share is taken first, so that no thread takes a section or a heap while the
// process is copied, and released after it in the parent. In the child, in which the thread that took it is the only
// one, it is made anew, and every other thread's heap is left to the next thread that starts, but for one that a thread
// was changing at the fork, which stays as it was. The list of the library's locks across a fork takes these in the
// order in which the locks nest, the pages' last.

namespace zelk::internal {

void block_cache::before_fork()
{
    s_commons.lock.lock();
}

void block_cache::after_fork_in_parent()
{
    s_commons.lock.unlock();
}

void block_cache::after_fork_in_child()
{
    commons& shared = s_commons;
    std::construct_at(&shared.lock);
    for (heap* each = shared.all; each; each = each->nextAll) {
        if (each == t_blocks._heap || each->inside.load(std::memory_order_relaxed))
            continue;
        each->holder.store(heap::NOBODY, std::memory_order_relaxed);
        if (!each->idle) {
            each->idle = true;
            each->nextIdle = std::exchange(shared.idle, each);
        }
    }
}

} // namespace zelk::internal
