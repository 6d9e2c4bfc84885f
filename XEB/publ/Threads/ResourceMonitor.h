#pragma once

#include "XEB/publ/Core/RefCounted.h"
#include "XEB/publ/Core/xException.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>

namespace xeb {

/// Counts the users of a shared resource, lets a thread wait until there is none, and keeps the
/// errors that they report. Any thread may call.
class WSHARED_API ResourceMonitor : public RefCounted<I_Unknown> {
public:
    void Register();
    void UnRegister();
    int32_t get_ResourceCount() const;

    /// Returns after a moment at which no user was registered.
    void Wait();

    /// Keeps a copy of `error`: its code and parameters, not its kind.
    void RegisterError(xException const& error);
    uint32_t get_ErrorCount() const;

    /// The error at `position`, counted from 1, or null. It lives as long as the monitor.
    xException const* get_Error(uint32_t position) const;

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_becameIdle;
    int32_t m_resourceCount = 0;
    /// Tells a waiter of an idle moment that ended before the waiter woke.
    uint64_t m_idleMoments = 0;
    std::deque<xException> m_errors;
};

} // namespace xeb
