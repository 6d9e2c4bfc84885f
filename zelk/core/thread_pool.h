#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/values/String.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace zelk::internal {

/// The library's one pool of worker threads. Tasks are callables called without arguments, started in the order in
/// which they were added; a task's result, an Error too, is dropped. Every member may be called from any thread.
class WSHARED_API thread_pool {
public:
    static constexpr int32_t DEFAULT_WORKERS = 24;

    /// The pool of the process, made at first use and never destroyed. A failure to start it throws
    /// `std::system_error`, and the next call tries again.
    static thread_pool& instance();

    /// Whether the calling thread is a worker of some pool.
    static bool is_worker_thread() noexcept;

    /// Starts `workers` threads; with none, tasks are queued and never run. Throws `std::system_error` when a thread
    /// cannot be started.
    explicit thread_pool(int32_t workers = DEFAULT_WORKERS);
    ~thread_pool();
    thread_pool(thread_pool const&) = delete;
    thread_pool& operator=(thread_pool const&) = delete;

    /// Queues a task behind the others. A stopping pool drops it, unrun and untold. The name goes with the task.
    void add_task(I_Callable<Any> task, String name);

    /// Drops the queued tasks unrun, lets each running one finish, and joins the workers. The tasks are released
    /// after the queue is unlocked. A second call, or one from a worker of this pool, throws `std::system_error`.
    void stop();

    bool is_stopping() const;
    /// Tasks queued and not yet taken by a worker.
    int32_t scheduled_tasks_count() const noexcept { return _scheduled.load(std::memory_order_relaxed); }
    /// Tasks being called at this moment. Once it is seen to fall, what the finished tasks did is seen too.
    int32_t active_tasks_count() const noexcept { return _active.load(std::memory_order_acquire); }

private:
    void work();

    std::atomic<int32_t> _active{0};
    std::condition_variable _wakeUp;
    mutable std::mutex _mutex;
    std::atomic<int32_t> _scheduled{0};
    bool _stopping = false;
    std::deque<I_Callable<Any>> _tasks;
    std::deque<String> _names;
    std::vector<std::thread> _workers;
};

} // namespace zelk::internal
