/*
 * Waits for a held spinlock, yielding the processor between tries.
 */
#include "zelk/core/spinlock.h"

#include <thread>

namespace zelk {

void spinlock::wait_and_lock() noexcept
{
    // The plain load comes first so that waiting threads mostly read the word; the exchange, which
    // writes it, is tried only once it looks free.
    while (word().load(std::memory_order_relaxed) != 0 || !try_lock())
        std::this_thread::yield();
}

} // namespace zelk
