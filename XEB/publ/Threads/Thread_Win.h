#pragma once

#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Threads/I_Task.h"
#include "platform/Thread.h"

#include <cstdint>
#include <memory>

namespace xeb {

/// Runs a task on a thread of its own, without the thread hooks.
///
/// Copies share the thread, and the last one waits for it; a thread that was never resumed then
/// ends without running its task. A failure of the system throws `xExternalError` with `errno`.
class WSHARED_API Thread_Win {
public:
    /// A bare thread. Dropping the last handle waits for the thread in the same way.
    using Handle = std::shared_ptr<platform::Thread>;
    using Function = uint32_t (*)(void* argument);

    /// The creation flag that makes a thread wait for `Resume`.
    static constexpr uint32_t kCreateSuspended = 4;
    /// The exit code of a thread that has not ended, and that of one whose task threw.
    static constexpr uint32_t kStillActive = 259;
    static constexpr uint32_t kTaskFailed = 0xFFFFFFFF;
    /// The time-out that never passes.
    static constexpr uint32_t kInfinite = 0xFFFFFFFF;

    /// A `priority` of 0 is normal and a `stackSize` of 0 the system's default.
    explicit Thread_Win(smart_ptr<I_Task> task = nullptr, uint32_t flags = kCreateSuspended, int priority = 0,
                        uint64_t stackSize = 0);

    /// Suspensions nest. A running thread halts wherever it is, with the locks that it holds.
    void Suspend();
    void Resume();

    /// Waits for the thread to end and returns its exit code.
    uint32_t Wait();

    bool get_Alive() const;
    uint32_t get_ExitCode() const;

    /// 0 once the thread has ended.
    uint32_t get_ID() const;

    smart_ptr<I_Task const> get_Task() const { return m_task; }

    // The operations on arrays skip a null array and null elements.

    static void Resume(Thread_Win* const* threads, uint32_t count);

    /// Waits until all have ended or `timeout` milliseconds have passed, and does not say which.
    static void Wait(Thread_Win* const* threads, uint32_t count, uint32_t timeout = kInfinite);
    static void Wait(Handle const* handles, uint32_t count, uint32_t timeout = kInfinite);

    /// Deletes the objects and leaves null in their places.
    static void Destroy(Thread_Win** threads, uint32_t count);

    /// Starts `count` threads on `function`, which must not throw, and returns how many it made.
    /// It stops at the first failure, whose handle is null. In place of a null array of arguments
    /// or settings, the defaults of the constructor hold: so the threads start suspended.
    static uint64_t Spawn(uint64_t count, Function function, void* const* arguments, Handle* handles,
                          uint32_t const* flags = nullptr, int const* priorities = nullptr,
                          uint64_t const* stackSizes = nullptr);

protected:
    /// What the thread does. It gets the task and not this object, which a copy may outlive.
    static uint32_t ThreadMain(I_Task* task) noexcept;

private:
    smart_ptr<I_Task> m_task;
    Handle m_handle;
};

} // namespace xeb
