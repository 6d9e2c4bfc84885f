/*
 * Runs queued calls on a set of worker threads and offers the process-wide pool to callers.
 * Enqueue appends to one queue, and each worker loops in Work, where WaitForCall hands it the
 * oldest call until its index is no longer below m_size. One mutex guards the queue, the counters
 * and m_size. Resize and the destructor lower m_size, wake the workers and join the surplus ones.
 */
#include "XEB/publ/Threads/ThreadPool.h"

#include "XEB/publ/Core/Exceptions.h"
#include "XEB/publ/Threads/ThreadHooks.h"

#include <algorithm>

namespace xeb {

constinit ThreadPool* gpThreadPool = nullptr;

namespace {
constinit thread_local bool tIsWorker = false;
}

ThreadPool& RequireThreadPool()
{
    constexpr uint32_t kReportedLine = 477;
    ThreadPool* const pool = gpThreadPool;
    if (!pool) {
        ThrowInternalError(xInternalError::kDefaultCode, "XEB/publ/Threads/XEB_ThreadPool", "xeb::wasync",
                           kReportedLine, "You must call BrindorInit/BrindorInitC before.");
    }
    return *pool;
}

ThreadPool::ThreadPool(unsigned count)
{
    try {
        Resize(count);
    } catch (...) {
        // The destructor does not run for a constructor that throws, and destroying a joinable
        // std::thread ends the process, so the workers already started are joined here.
        RetireThreadsFrom(0);
        throw;
    }
}

ThreadPool::~ThreadPool()
{
    RetireThreadsFrom(0);
}

void ThreadPool::Resize(uint64_t count)
{
    count = std::max<uint64_t>(count, 1);
    if (count < m_threads.size())
        RetireThreadsFrom(count);
    while (m_threads.size() < count)
        ActivateThread(m_threads.size());

    // No worker is still being made when the pool is handed out, or when the process ends soon after.
    std::unique_lock lock(m_mutex);
    // Growing from 2 to 4 waits until the count reaches 4. After shrinking it holds at once, since
    // a retired worker takes itself off the count before its join returns.
    m_runningChanged.wait(lock, [&] { return m_runningCount >= m_threads.size(); });
}

std::function<void()> ThreadPool::pop()
{
    std::lock_guard const lock(m_mutex);
    return TakeOldest();
}

bool ThreadPool::IsFuncQueueEmpty() const
{
    std::lock_guard const lock(m_mutex);
    return m_calls.empty();
}

int ThreadPool::get_IdleThreadCount() const
{
    std::lock_guard const lock(m_mutex);
    return m_idleCount;
}

int ThreadPool::get_Size() const
{
    std::lock_guard const lock(m_mutex);
    return static_cast<int>(m_size);
}

std::thread& ThreadPool::get_thread(int index)
{
    return m_threads[static_cast<std::size_t>(index)];
}

bool ThreadPool::IsWorkerThread()
{
    return tIsWorker;
}

void ThreadPool::Enqueue(std::function<void()> call)
{
    {
        std::lock_guard const lock(m_mutex);
        m_calls.push_back(std::move(call));
    }
    m_wakeUp.notify_one();
}

void ThreadPool::ActivateThread(uint64_t index)
{
    std::lock_guard const lock(m_mutex);
    // The new worker needs this mutex before it can compare its index, so it cannot see the old
    // m_size and end at once. If the thread cannot be made, m_size stays unchanged.
    m_threads.emplace_back([this, index] { Work(index); });
    m_size = index + 1;
}

void ThreadPool::RetireThreadsFrom(uint64_t index)
{
    {
        std::lock_guard const lock(m_mutex);
        m_size = index;
    }
    // Every waiting worker has to wake, as a single notification could reach one that stays. The
    // joins come after the lock is released, because a worker needs the mutex to end.
    m_wakeUp.notify_all();
    while (m_threads.size() > index) {
        m_threads.back().join();
        m_threads.pop_back();
    }
}

void ThreadPool::Work(uint64_t index)
{
    tIsWorker = true;
    BrindorThreadInit();
    SetRunning(+1);
    while (std::function<void()> const call = WaitForCall(index)) {
        if (pBrindorThread_Synch_GTLS_Vars)
            pBrindorThread_Synch_GTLS_Vars();
        // An exception of the queued function ends up in its future, because push wraps it in a
        // packaged_task.
        call();
    }
    BrindorThreadShutDown();
    SetRunning(-1);
}

void ThreadPool::SetRunning(int change)
{
    {
        std::lock_guard const lock(m_mutex);
        // The count is unsigned, so -1 wraps around and takes one off.
        m_runningCount += change;
    }
    m_runningChanged.notify_all();
}

/// Empty when the worker is to end. A retiring worker takes no call, so none is lost with it.
std::function<void()> ThreadPool::WaitForCall(uint64_t index)
{
    std::unique_lock lock(m_mutex);
    ++m_idleCount;
    m_wakeUp.wait(lock, [&] { return index >= m_size || !m_calls.empty(); });
    --m_idleCount;
    return index < m_size ? TakeOldest() : nullptr;
}

// The caller must already hold m_mutex, which is not recursive.
std::function<void()> ThreadPool::TakeOldest()
{
    if (m_calls.empty())
        return nullptr;
    std::function<void()> call = std::move(m_calls.front());
    m_calls.pop_front();
    return call;
}

} // namespace xeb
