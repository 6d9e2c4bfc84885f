#pragma once

#include "platform/Export.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>

namespace xeb {

/// Worker threads that run queued calls in arrival order, between the thread hooks.
///
/// Any thread may queue and ask. `Resize` and the destructor are for one thread at a time, which
/// is not a worker of this pool.
class WSHARED_API ThreadPool {
public:
    /// A `count` of 0 means 1.
    explicit ThreadPool(unsigned count);

    /// Waits for the running calls. Those still queued never run; their futures report a broken promise.
    ~ThreadPool();

    ThreadPool(ThreadPool const&) = delete;
    ThreadPool& operator=(ThreadPool const&) = delete;

    /// Changes the number of workers to `count`, at least 1. Surplus workers finish their current
    /// call, which this waits for, and leave the queue to the others.
    void Resize(uint64_t count);

    /// Queues a call with copies of the arguments. The future delivers its result or exception.
    template <class Callable, class... Args>
    auto push(Callable&& callable, Args&&... args)
    {
        auto call = [callable = std::forward<Callable>(callable),
                     ... args = std::forward<Args>(args)]() mutable -> decltype(auto) {
            return std::invoke(std::move(callable), std::move(args)...);
        };
        using Task = std::packaged_task<std::invoke_result_t<decltype(call)&>()>;

        auto task = std::make_shared<Task>(std::move(call));
        auto future = task->get_future();
        Enqueue([task = std::move(task)] { (*task)(); });
        return future;
    }

    /// Takes the oldest queued call for the caller to run; an empty function when there is none.
    std::function<void()> pop();

    bool IsFuncQueueEmpty() const;
    int get_IdleThreadCount() const;
    int get_Size() const;

    /// `index` must be below `get_Size()`.
    std::thread& get_thread(int index);

    /// Whether the calling thread is a worker of any pool.
    static bool IsWorkerThread();

private:
    void Enqueue(std::function<void()> call);
    void ActivateThread(uint64_t index);
    void RetireThreadsFrom(uint64_t index);
    void Work(uint64_t index);
    void SetRunning(int change);
    std::function<void()> WaitForCall(uint64_t index);
    std::function<void()> TakeOldest();

    mutable std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    std::deque<std::function<void()>> m_calls;
    /// A worker ends when its index is no longer below this.
    uint64_t m_size = 0;
    int m_idleCount = 0;
    /// Workers that have started and not yet ended; `Resize` waits for them to start.
    uint64_t m_runningCount = 0;
    std::condition_variable m_runningChanged;
    std::deque<std::thread> m_threads;
};

/// The process's pool, set by the sibling library or the host; while it is null, work is not split.
WSHARED_API extern ThreadPool* gpThreadPool;

/// The pool behind `gpThreadPool`. Throws `xInternalError` when there is none.
WSHARED_API ThreadPool& RequireThreadPool();

/// `push` on the process's pool. Throws `xInternalError` when there is none.
template <class Callable, class... Args>
auto wasync(Callable&& callable, Args&&... args)
{
    return RequireThreadPool().push(std::forward<Callable>(callable), std::forward<Args>(args)...);
}

} // namespace xeb
