#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Threads/Notification.h"
#include "XEB/publ/Util_classes/ForeignPlugin.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace xeb {

/// A bounded queue of notifications for any number of threads. It starts open. While it is closed
/// it accepts nothing and hands out nothing, but keeps what it holds.
class WSHARED_API NotificationQueue : public ForeignPlugin {
public:
    static constexpr uint64_t sMinNQSize = 1000;

    /// A `capacity` below `sMinNQSize` is raised to it.
    explicit NotificationQueue(uint64_t capacity = sMinNQSize);

    void Open();

    /// Every thread that is waiting returns null.
    void Close();

    bool isOpen() const;
    uint64_t get_Capacity() const { return m_capacity; }

    /// Takes the oldest notification; null when there is none.
    smart_ptr<Notification> GetNotification();

    /// The same, waiting up to `timeout` milliseconds for one; 0 means without a limit.
    smart_ptr<Notification> WaitForNotification(uint32_t timeout);

private:
    /// The producer, which the kernel defines.
    friend class NotificationCenter;

    /// A full queue drops its oldest notification to make room.
    void AddNotification(smart_ptr<Notification> notification);

    /// Takes the oldest; the caller holds the mutex.
    smart_ptr<Notification> GetNotificationEx();

    uint64_t const m_capacity;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<smart_ptr<Notification>> m_notifications;
    bool m_isOpen = true;
    /// Tells a waiter of a `Close` that an `Open` has undone before the waiter woke.
    uint64_t m_closeCount = 0;
};

/// The process's own queue.
WSHARED_API smart_ptr<NotificationQueue> GetLocalNotificationQueue();

} // namespace xeb
