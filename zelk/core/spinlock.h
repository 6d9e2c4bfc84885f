#pragma once

#include "platform/Export.h"

#include <atomic>
#include <cstdint>

namespace zelk {

/// A lock of one word for short sections. It has no owner, no recursion and no fairness.
class WSHARED_API spinlock {
public:
    /// Selects the constructor for memory that already holds a free lock: it writes nothing.
    struct already_free_t {
        explicit already_free_t() = default;
    };

    constexpr spinlock() noexcept : _held(0) {}
    explicit spinlock(already_free_t) noexcept {}

    void lock() noexcept
    {
        if (!try_lock()) [[unlikely]]
            wait_and_lock();
    }

    bool try_lock() noexcept { return word().exchange(1, std::memory_order_acquire) == 0; }
    void unlock() noexcept { word().store(0, std::memory_order_release); }

private:
    void wait_and_lock() noexcept;
    std::atomic_ref<uint32_t> word() noexcept { return std::atomic_ref<uint32_t>(_held); }

    alignas(std::atomic_ref<uint32_t>::required_alignment) uint32_t _held;
};

} // namespace zelk
