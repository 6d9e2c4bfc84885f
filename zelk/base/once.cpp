#include "zelk/base/once.h"

#include "zelk/base/lock_across_fork.h"
#include "zelk/base/when_settled.h"
#include "zelk/core/Error.h"
#include "zelk/logging/log.h"

#include <deque>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

namespace zelk::internal {
namespace {

// Constant, so that a fork reaches it without making anything.
constinit std::recursive_mutex g_definitionMutex;
/// The tasks put off until no `once` value is being built: made at first use, under the lock.
constinit std::deque<std::function<void()>>* g_postponed = nullptr;

std::deque<std::function<void()>>& postponed_tasks()
{
    if (!g_postponed)
        g_postponed = new std::deque<std::function<void()>>;
    return *g_postponed;
}

/// How many `once` values this thread is in the middle of building.
constinit thread_local int t_building = 0;

void run_postponed_tasks()
{
    if (!g_postponed)
        return;
    auto& postponed = *g_postponed;
    while (t_building == 0 && !postponed.empty()) {
        auto const task = std::move(postponed.front());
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
    g_definitionMutex.lock();
}

definition_lock::~definition_lock()
{
    g_definitionMutex.unlock();
}

// The child makes the lock anew: a recursive mutex names the thread that holds it, which has another id in the child.
constinit lock_across_fork const definition_lock_across_fork{[] { g_definitionMutex.lock(); },
                                                             [] { g_definitionMutex.unlock(); },
                                                             [] { std::construct_at(&g_definitionMutex); }};

void const* once_cell::initialize(char const* name, function_ref<void const*()> make)
{
    definition_lock const lock;
    if (void const* value = peek())
        return value;
    if (_busy)
        throw std::runtime_error(std::string("Recursive call detected while initializing class: ") + name);

    building_mark const mark(_busy);
    void const* value = make();
    _value.store(value, std::memory_order_release);
    return value;
}

void when_settled(std::function<void()> task)
{
    if (t_building == 0)
        task();
    else
        postponed_tasks().push_back(std::move(task));
}

} // namespace zelk::internal
