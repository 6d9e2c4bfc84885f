#pragma once

#include "platform/Export.h"

#include <atomic>
#include <cstdint>

namespace zelk {

/// A lock of one word for short sections. It has no owner, no recursion and no fairness.
class WSHARED_API spinlock {
public:
    void lock() noexcept
    {
        if (!try_lock()) [[unlikely]]
            wait_and_lock();
    }

    bool try_lock() noexcept { return _held.exchange(1, std::memory_order_acquire) == 0; }
    void unlock() noexcept { _held.store(0, std::memory_order_release); }

private:
    void wait_and_lock() noexcept;

    std::atomic<uint32_t> _held{0};
};

} // namespace zelk
