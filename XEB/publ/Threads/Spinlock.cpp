/*
 * Retries a taken lock with growing patience.
 */
#include "XEB/publ/Threads/Spinlock.h"

#include <chrono>
#include <thread>

namespace xeb {

void Spinlock::LockContended()
{
    constexpr unsigned kFirstYield = 4;
    constexpr unsigned kFirstSleep = 32;
    constexpr std::chrono::nanoseconds kPause{100};

    unsigned attempt = 0;
    do {
        // Attempts 0 to 3 retry at once and 4 to 31 yield; from 32 on, even ones sleep and odd
        // ones yield.
        if (attempt >= kFirstSleep && attempt % 2 == 0)
            std::this_thread::sleep_for(kPause);
        else if (attempt >= kFirstYield)
            std::this_thread::yield();
        ++attempt;
    } while (!try_lock());
}

} // namespace xeb
