#pragma once

#include "platform/Export.h"

#include <atomic>
#include <cstdint>

namespace platform {

/// One word of storage per thread, for objects that cannot be `thread_local` themselves.
/// The system's slot is taken at the first write, so a global key needs no initialiser.
class WSHARED_API ThreadKey {
public:
    constexpr ThreadKey() = default;
    ~ThreadKey();

    ThreadKey(ThreadKey const&) = delete;
    ThreadKey& operator=(ThreadKey const&) = delete;

    /// 0 on a thread that has stored nothing.
    uintptr_t get() const noexcept;

    /// Throws `std::system_error` when the system has no slot left.
    void set(uintptr_t value);

private:
    static constexpr unsigned kNoSlot = ~0U;
    std::atomic<unsigned> m_slot{kNoSlot};
};

} // namespace platform
