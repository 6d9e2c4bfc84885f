/*
 * Passes notifications from a producer to threads that poll or wait. One mutex guards the deque,
 * the open flag and the close count, and one condition variable reports both new entries and
 * closing. Entries leave through GetNotificationEx, whether a reader takes them or a full queue
 * drops them.
 */
#include "XEB/publ/Threads/NotificationQueue.h"

#include "XEB/publ/Threads/NamedLocks.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace xeb {

NotificationQueue::NotificationQueue(uint64_t capacity) : m_capacity(std::max(capacity, sMinNQSize)) {}

void NotificationQueue::Open()
{
    std::lock_guard const lock(m_mutex);
    m_isOpen = true;
}

void NotificationQueue::Close()
{
    std::lock_guard const lock(m_mutex);
    m_isOpen = false;
    // Counted under the same lock as the flag, so a waiter sees both change together.
    ++m_closeCount;
    m_changed.notify_all();
}

bool NotificationQueue::isOpen() const
{
    std::lock_guard const lock(m_mutex);
    return m_isOpen;
}

smart_ptr<Notification> NotificationQueue::GetNotification()
{
    std::lock_guard const lock(m_mutex);
    return m_isOpen ? GetNotificationEx() : nullptr;
}

smart_ptr<Notification> NotificationQueue::WaitForNotification(uint32_t timeout)
{
    std::unique_lock lock(m_mutex);
    // The lambda keeps the count from the start of the wait. If it was 3 and a Close and an Open
    // follow, the queue is open but the count is 4, and the waiter still gives up.
    auto const wasClosed = [this, closeCount = m_closeCount] { return !m_isOpen || m_closeCount != closeCount; };
    auto const isOver = [&] { return wasClosed() || !m_notifications.empty(); };

    if (timeout == 0)
        m_changed.wait(lock, isOver);
    else
        m_changed.wait_for(lock, std::chrono::milliseconds(timeout), isOver);
    // Closing wins over an entry that is present. After a timeout the deque is empty, which gives
    // null.
    return wasClosed() ? nullptr : GetNotificationEx();
}

void NotificationQueue::AddNotification(smart_ptr<Notification> notification)
{
    // Released after the lock, since its finalizer is foreign code.
    smart_ptr<Notification> dropped;

    std::lock_guard const lock(m_mutex);
    if (!m_isOpen || !notification)
        return;
    m_notifications.push_back(std::move(notification));
    // At a capacity of 1000, the 1001st entry pushes out the first.
    if (m_notifications.size() > m_capacity)
        dropped = GetNotificationEx();
    m_changed.notify_one();
}

smart_ptr<Notification> NotificationQueue::GetNotificationEx()
{
    if (m_notifications.empty())
        return nullptr;
    smart_ptr<Notification> oldest = std::move(m_notifications.front());
    m_notifications.pop_front();
    return oldest;
}

smart_ptr<NotificationQueue> GetLocalNotificationQueue()
{
    // The static reference keeps the queue alive between callers; the lock lets just one of
    // several first callers create it.
    static constinit smart_ptr<NotificationQueue> queue;
    std::lock_guard const lock(GetNotificationCenterLock());
    if (!queue)
        queue = make_smart<NotificationQueue>();
    return queue;
}

} // namespace xeb
