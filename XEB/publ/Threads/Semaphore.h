#pragma once

#include "platform/Export.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace xeb {

/// A counting semaphore.
class WSHARED_API Semaphore {
public:
    explicit Semaphore(int initialCount = 0);

    /// Adds one unit, unless the count is at its maximum of 0x7FFFFFFF.
    void Post();

    /// Takes one unit, waiting for it without a time limit.
    void Wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    int32_t m_count;
};

} // namespace xeb
