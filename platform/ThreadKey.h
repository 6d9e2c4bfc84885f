#pragma once

#include "platform/Export.h"

#include <atomic>

namespace platform {

/// One pointer per thread, for objects that cannot be `thread_local` themselves.
/// The system's slot is taken at the first write, so a global key needs no initialiser.
class WSHARED_API ThreadKey {
public:
    using Cleanup = void (*)(void* value);

    /// `cleanup` gets the value of each thread that ends with one other than null.
    constexpr explicit ThreadKey(Cleanup cleanup = nullptr) : m_cleanup(cleanup) {}
    ~ThreadKey();

    ThreadKey(ThreadKey const&) = delete;
    ThreadKey& operator=(ThreadKey const&) = delete;

    /// Null on a thread that has stored nothing.
    void* get() const noexcept;

    /// Throws `std::system_error` when the system has no slot left.
    void set(void* value);

private:
    static constexpr unsigned kNoSlot = ~0U;
    std::atomic<unsigned> m_slot{kNoSlot};
    Cleanup m_cleanup;
};

} // namespace platform
