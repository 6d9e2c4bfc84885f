#pragma once

#include "platform/Export.h"

#include <atomic>

namespace xeb {

/// A one-byte lock for very short sections. It is not recursive and serves waiters in no order.
class WSHARED_API Spinlock {
public:
    void lock()
    {
        if (!try_lock())
            LockContended();
    }

    bool try_lock() { return !m_taken.exchange(true, std::memory_order_acquire); }
    void unlock() { m_taken.store(false, std::memory_order_release); }

private:
    void LockContended();

    std::atomic<bool> m_taken{false};
};

} // namespace xeb
