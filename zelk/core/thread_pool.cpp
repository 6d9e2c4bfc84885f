/*
 * Runs queued callables on a fixed set of threads. `add_task` and `stop` change the queue under
 * one mutex and signal `_wakeUp`; each worker loops in `work`, taking a task under the lock and
 * calling it with the lock released.
 */
#include "zelk/core/thread_pool.h"

#include "zelk/objects/call.h"
#include "zelk/types/None.h"

#include <system_error>

namespace zelk::internal {
namespace {

// One flag per thread, set on entry to `work`, so it does not tell which pool the worker belongs
// to.
constinit thread_local bool t_worker = false;

} // namespace

thread_pool& thread_pool::instance()
{
    static thread_pool* const pool = new thread_pool();
    return *pool;
}

bool thread_pool::is_worker_thread() noexcept
{
    return t_worker;
}

thread_pool::thread_pool(int32_t workers)
{
    _workers.reserve(static_cast<size_t>(workers));
    try {
        for (int32_t started = 0; started < workers; ++started)
            _workers.emplace_back([this] { work(); });
    } catch (...) {
        // The destructor does not run when a constructor throws, and destroying a joinable
        // `std::thread` ends the process, so the threads already started are joined here.
        stop();
        throw;
    }
}

thread_pool::~thread_pool()
{
    // A second `stop` would throw on threads already joined, and a throw from a destructor ends
    // the process.
    if (!is_stopping())
        stop();
}

void thread_pool::add_task(I_Callable<Any> task, String name)
{
    {
        std::lock_guard const lock(_mutex);
        if (_stopping)
            return;
        _tasks.push_back(std::move(task));
        // The two queues move in step under the lock: a name has the same position as its task.
        _names.push_back(std::move(name));
        _scheduled.fetch_add(1, std::memory_order_relaxed);
    }
    _wakeUp.notify_one();
}

void thread_pool::stop()
{
    std::deque<I_Callable<Any>> dropped;
    std::deque<String> droppedNames;
    {
        std::lock_guard const lock(_mutex);
        _stopping = true;
        // The tasks move to locals so that they are released after unlocking; releasing one may
        // run code that calls this pool, and the mutex is not recursive.
        dropped.swap(_tasks);
        droppedNames.swap(_names);
        _scheduled.store(0, std::memory_order_relaxed);
    }
    _wakeUp.notify_all();
    dropped.clear();
    droppedNames.clear();
    for (std::thread& worker : _workers) {
        // A thread cannot join itself, so a worker that calls `stop` gets an exception here, after
        // the queue has been emptied.
        if (worker.get_id() == std::this_thread::get_id())
            throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur));
        if (!worker.joinable())
            throw std::system_error(std::make_error_code(std::errc::invalid_argument));
        worker.join();
    }
}

bool thread_pool::is_stopping() const
{
    std::lock_guard const lock(_mutex);
    return _stopping;
}

void thread_pool::work()
{
    t_worker = true;
    for (;;) {
        // Declared inside the loop, so a finished task and its name are released before the worker
        // waits again.
        Any task;
        String name;
        {
            std::unique_lock lock(_mutex);
            // The condition is checked before sleeping, so a task added while this worker was busy
            // is not missed.
            _wakeUp.wait(lock, [this] { return _stopping || !_tasks.empty(); });
            if (_stopping)
                return;
            task = std::move(_tasks.front());
            name = std::move(_names.front());
            _tasks.pop_front();
            _names.pop_front();
            _scheduled.fetch_sub(1, std::memory_order_relaxed);
        }
        if (!is_none(task)) {
            _active.fetch_add(1, std::memory_order_relaxed);
            call_value(task, {});
            // This release pairs with the acquire load in `active_tasks_count`.
            _active.fetch_sub(1, std::memory_order_release);
        }
    }
}

} // namespace zelk::internal
