#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Threads/I_Task.h"

#include <cstdint>

namespace xeb {

/// Stands in for a `Thread_Win` where no thread is wanted: the task runs on the calling thread,
/// and its exception reaches the caller.
class WSHARED_API Thread_Null {
public:
    Thread_Null() = default;

    /// Runs the task at once, unless bit 0 of `suspended` is set.
    Thread_Null(smart_ptr<I_Task> task, int suspended, int priority = 0, uint64_t stackSize = 0);

    /// Runs the task if it has not run yet.
    void Resume();

    /// Both give 0 until the task has run.
    uint32_t Wait() const { return m_exitCode; }
    uint32_t get_ExitCode() const { return m_exitCode; }

    bool get_Alive() const { return !m_done; }
    uint32_t get_ID() const { return m_done ? 0 : 1; }
    smart_ptr<I_Task const> get_Task() const { return m_task; }

    /// As those of `Thread_Win`.
    static void Resume(Thread_Null* const* threads, uint32_t count);
    static void Destroy(Thread_Null** threads, uint32_t count);

protected:
    uint32_t ThreadMain();

private:
    smart_ptr<I_Task> m_task;
    bool m_done = false;
    uint32_t m_exitCode = 0;
};

} // namespace xeb
