#pragma once

#include "platform/Export.h"

#include <cstdint>
#include <mutex>

namespace xeb {

/// A recursive lock that knows how deeply it is held. A global one can be `constinit`.
class WSHARED_API Thread_Mutex_Win {
public:
    Thread_Mutex_Win() = default;
    Thread_Mutex_Win(Thread_Mutex_Win const&) = delete;

    /// Copies nothing, so that an object that holds a lock can be assigned.
    Thread_Mutex_Win& operator=(Thread_Mutex_Win const&) { return *this; }

    void lock()
    {
        m_section.lock();
        ++m_nestingLevel;
    }

    /// Unlike the standard locks, waits as `lock` does and so always returns true.
    bool try_lock()
    {
        lock();
        return true;
    }

    void unlock()
    {
        --m_nestingLevel;
        m_section.unlock();
    }

    /// Only the holder may ask while other threads use the lock.
    uint32_t get_NestingLevel() const { return m_nestingLevel; }

private:
    std::recursive_mutex m_section;
    uint32_t m_nestingLevel = 0;
};

} // namespace xeb
