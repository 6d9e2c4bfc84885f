/*
 * Builds each `once` value under one process-wide recursive lock, so a build may start others on
 * its own thread while other threads wait. Work handed in during a build is queued and runs, still
 * under the lock, when the thread's outermost build ends. Outside a build it runs at once.
 */
#include "zelk/internal/once.h"

#include "zelk/core/Error.h"
#include "zelk/internal/when_settled.h"
#include "zelk/logging/log.h"

#include <deque>
#include <mutex>
#include <stdexcept>
#include <string>

namespace zelk::internal {
namespace {

struct definition_state {
    std::recursive_mutex mutex;
    std::deque<std::function<void()>> postponed;
};

definition_state& state()
{
    static auto* const instance = new definition_state;
    return *instance;
}

/// How many `once` values this thread is in the middle of building.
constinit thread_local int t_building = 0;

void run_postponed_tasks()
{
    auto& postponed = state().postponed;
    while (t_building == 0 && !postponed.empty()) {
        auto const task = std::move(postponed.front());
        // Removed before it runs, because a task that builds a value re-enters this loop and would
        // otherwise meet itself again.
        postponed.pop_front();
        try {
            task();
        } catch (...) {
            log_error(Error::fromCurrentException().message());
        }
    }
}

/// Marks a cell as being built for the length of a scope.
class building_mark {
public:
    explicit building_mark(bool& busy) : _busy(busy)
    {
        _busy = true;
        ++t_building;
    }

    ~building_mark()
    {
        _busy = false;
        --t_building;
        run_postponed_tasks();
    }

private:
    bool& _busy;
};

} // namespace

definition_lock::definition_lock()
{
    state().mutex.lock();
}

definition_lock::~definition_lock()
{
    state().mutex.unlock();
}

void const* once_cell::initialize(char const* name, function_ref<void const*()> make)
{
    definition_lock const lock;
    if (void const* value = peek())
        return value;
    // Other threads wait at the lock, so a busy cell means that `make` came back to it on this
    // thread.
    if (_busy)
        throw std::runtime_error(std::string("Recursive call detected while initializing class: ") + name);

    building_mark const mark(_busy);
    void const* value = make();
    _value.store(value, std::memory_order_release);
    return value;
}

void when_settled(std::function<void()> task)
{
    // A count above zero means that this thread holds the definition lock, which guards the queue.
    if (t_building == 0)
        task();
    else
        state().postponed.push_back(std::move(task));
}

} // namespace zelk::internal
