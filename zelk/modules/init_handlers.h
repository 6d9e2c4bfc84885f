#pragma once

#include "zelk/core/Any.h"

#include <vector>

// The queue of work that `zelk_init` does. A host may queue handlers from its own globals. It takes no lock: queue
// while loading, or before `zelk_init`.

namespace zelk::internal {

/// Handlers run in ascending level, and within a level in the order of their queuing.
enum class InitLevel : int32_t {
    ALL = 0, ///< only for `invoke_init_handlers_unsafe`
    CLASS = 2,
    MODULE_PROPERTY = 4,
    MODULE_FUNCTION = 5,
};

struct init_handler {
    InitLevel level;
    void (*run)();
};

WSHARED_API std::vector<init_handler>& init_handlers_unsafe();
WSHARED_API void add_init_handler(InitLevel level, void (*handler)());

/// Takes the handlers of `level` out of the queue and runs them. One that throws is logged and skipped, and so is every
/// Error made meanwhile.
WSHARED_API void invoke_init_handlers_unsafe(InitLevel level);

/// What start-up does with each new Error: writes its message to the default logger as an ERROR record.
WSHARED_API void log_error_handler(Error error);

/// Queues the description of `T`, which adds the class to the module that it names.
template <class T>
void queue_class()
{
    add_init_handler(InitLevel::CLASS, T::descriptor.describe);
}

} // namespace zelk::internal
