/*
 * Wraps platform threads that run either a task or a bare function. The constructor and Spawn both
 * go through Start, which turns the flags into options and returns a shared handle. The waits on
 * arrays measure all their threads against one Deadline. System errors become xExternalError,
 * except in Spawn, which reports them through its count.
 */
#include "XEB/publ/Threads/Thread_Win.h"

#include "XEB/publ/Core/Exceptions.h"

#include <chrono>
#include <span>
#include <system_error>
#include <utility>

namespace xeb {
namespace {

[[noreturn]] void ThrowExternalError(std::system_error const& failure)
{
    throw xExternalError(static_cast<uint32_t>(failure.code().value()));
}

Thread_Win::Handle Start(std::function<uint32_t()> body, uint32_t flags, int priority, uint64_t stackSize)
{
    bool const suspended = (flags & Thread_Win::kCreateSuspended) != 0;
    return std::make_shared<platform::Thread>(std::move(body),
                                              platform::Thread::Options{suspended, priority, stackSize});
}

template <class T>
std::span<T> ElementsOf(T* array, uint32_t count)
{
    // A null array gives an empty span whatever its count, so the loops over it do nothing.
    return {array, array ? count : 0};
}

/// One time limit for waiting on several threads in turn.
class Deadline {
public:
    explicit Deadline(uint32_t timeout)
    {
        // The limit is fixed once, at construction. With a timeout of 1000 ms and a first thread
        // that takes 700, about 300 remain for all the others together.
        if (timeout != Thread_Win::kInfinite)
            m_time = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    }

    void WaitFor(platform::Thread const& thread) const { thread.waitUntil(m_time); }

private:
    // Stays at the maximum for kInfinite, which is tested for because it would otherwise count as
    // some 49 days of milliseconds.
    std::chrono::steady_clock::time_point m_time = std::chrono::steady_clock::time_point::max();
};

} // namespace

Thread_Win::Thread_Win(smart_ptr<I_Task> task, uint32_t flags, int priority, uint64_t stackSize)
    : m_task(std::move(task))
{
    try {
        // The lambda holds its own reference to the task, so the task lives as long as the
        // thread's body needs it, even when this object is gone.
        m_handle = Start([task = m_task] { return ThreadMain(task.get()); }, flags, priority, stackSize);
    } catch (std::system_error const& failure) {
        ThrowExternalError(failure);
    }
}

void Thread_Win::Suspend()
{
    try {
        m_handle->suspend();
    } catch (std::system_error const& failure) {
        ThrowExternalError(failure);
    }
}

void Thread_Win::Resume()
{
    m_handle->resume();
}

uint32_t Thread_Win::Wait()
{
    m_handle->wait();
    return get_ExitCode();
}

bool Thread_Win::get_Alive() const
{
    // Tests whether there is a code and not its number, so a task that really returns 259 still
    // counts as ended here, though get_ExitCode alone cannot tell the two apart.
    return !m_handle->exitCode();
}

uint32_t Thread_Win::get_ExitCode() const
{
    return m_handle->exitCode().value_or(kStillActive);
}

uint32_t Thread_Win::get_ID() const
{
    return get_Alive() ? m_handle->id() : 0;
}

void Thread_Win::Resume(Thread_Win* const* threads, uint32_t count)
{
    for (Thread_Win* const thread : ElementsOf(threads, count)) {
        if (thread)
            thread->Resume();
    }
}

void Thread_Win::Wait(Thread_Win* const* threads, uint32_t count, uint32_t timeout)
{
    Deadline const deadline(timeout);
    for (Thread_Win const* const thread : ElementsOf(threads, count)) {
        if (thread)
            deadline.WaitFor(*thread->m_handle);
    }
}

void Thread_Win::Wait(Handle const* handles, uint32_t count, uint32_t timeout)
{
    Deadline const deadline(timeout);
    for (Handle const& handle : ElementsOf(handles, count)) {
        if (handle)
            deadline.WaitFor(*handle);
    }
}

void Thread_Win::Destroy(Thread_Win** threads, uint32_t count)
{
    // The loop variable is a reference to the array's element, so the exchange clears the caller's
    // pointer before the object is deleted.
    for (Thread_Win*& thread : ElementsOf(threads, count))
        delete std::exchange(thread, nullptr);
}

uint64_t Thread_Win::Spawn(uint64_t count, Function function, void* const* arguments, Handle* handles,
                           uint32_t const* flags, int const* priorities, uint64_t const* stackSizes)
{
    // Without a place for the handles no thread is started, as dropping a handle would wait for
    // its thread.
    if (!handles)
        return 0;
    for (uint64_t index = 0; index < count; ++index) {
        void* const argument = arguments ? arguments[index] : nullptr;
        try {
            // Function and argument are captured by value, so the array of arguments need not
            // outlive this call.
            handles[index] = Start([=] { return function(argument); }, flags ? flags[index] : kCreateSuspended,
                                   priorities ? priorities[index] : 0, stackSizes ? stackSizes[index] : 0);
        } catch (std::system_error const&) {
            handles[index] = nullptr;
            // The index equals the number of threads made. If the third of five fails, the result
            // is 2, handles 0 and 1 are valid, 2 is null, and 3 and 4 are left as they were.
            return index;
        }
    }
    return count;
}

uint32_t Thread_Win::ThreadMain(I_Task* task) noexcept
{
    if (!task)
        return 0;
    try {
        task->Run();
        return task->get_ExitCode();
    } catch (...) {
        // Covers a throw from get_ExitCode as well as from Run; past this handler, noexcept would
        // end the process.
        return kTaskFailed;
    }
}

} // namespace xeb
