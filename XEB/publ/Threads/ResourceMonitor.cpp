/*
 * Keeps a count of users and a list of errors under one mutex. The UnRegister call that brings the
 * count to zero also records an idle moment and wakes the waiters.
 */
#include "XEB/publ/Threads/ResourceMonitor.h"

namespace xeb {

void ResourceMonitor::Register()
{
    std::lock_guard const lock(m_mutex);
    ++m_resourceCount;
}

void ResourceMonitor::UnRegister()
{
    // Notifying under the lock lets the woken thread destroy the monitor at once.
    std::lock_guard const lock(m_mutex);
    if (--m_resourceCount == 0) {
        ++m_idleMoments;
        m_becameIdle.notify_all();
    }
}

int32_t ResourceMonitor::get_ResourceCount() const
{
    std::lock_guard const lock(m_mutex);
    return m_resourceCount;
}

void ResourceMonitor::Wait()
{
    std::unique_lock lock(m_mutex);
    // If the count goes from 1 to 0 and back to 1 before the waiter wakes, the changed number of
    // idle moments still ends the wait.
    m_becameIdle.wait(lock, [this, seen = m_idleMoments] { return m_resourceCount <= 0 || m_idleMoments != seen; });
}

void ResourceMonitor::RegisterError(xException const& error)
{
    std::lock_guard const lock(m_mutex);
    // Appending to a deque leaves its elements in place, so pointers from get_Error stay valid.
    m_errors.push_back(error);
}

uint32_t ResourceMonitor::get_ErrorCount() const
{
    std::lock_guard const lock(m_mutex);
    return static_cast<uint32_t>(m_errors.size());
}

xException const* ResourceMonitor::get_Error(uint32_t position) const
{
    std::lock_guard const lock(m_mutex);
    return position >= 1 && position <= m_errors.size() ? &m_errors[position - 1] : nullptr;
}

} // namespace xeb
