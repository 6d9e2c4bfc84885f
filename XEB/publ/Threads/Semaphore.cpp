#include "XEB/publ/Threads/Semaphore.h"

#include <limits>

namespace xeb {

Semaphore::Semaphore(int initialCount) : m_count(initialCount) {}

void Semaphore::Post()
{
    // Notifying under the lock lets the woken thread destroy the semaphore at once.
    std::lock_guard const lock(m_mutex);
    if (m_count < std::numeric_limits<int32_t>::max())
        ++m_count;
    m_posted.notify_one();
}

void Semaphore::Wait()
{
    std::unique_lock lock(m_mutex);
    m_posted.wait(lock, [this] { return m_count > 0; });
    --m_count;
}

} // namespace xeb
