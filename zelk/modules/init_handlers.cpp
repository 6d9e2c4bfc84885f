/*
 * Keeps a queue of start-up handlers and runs those of a chosen level, with new Errors logged
 * meanwhile. A run first takes its handlers out of the queue, so each runs once per queuing.
 */
#include "zelk/modules/init_handlers.h"

#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/logging/log.h"

#include <algorithm>

namespace zelk::internal {

void log_error_handler(Error error)
{
    log_error(error.message());
}

namespace {

/// Has new Errors logged for the length of a scope.
class logging_errors {
public:
    logging_errors() : _previous(Error::installErrorHandler(I_Callable<None>(log_error_handler))) {}
    ~logging_errors() { Error::installErrorHandler(_previous); }

private:
    Option<I_Callable<None>> _previous;
};

} // namespace

std::vector<init_handler>& init_handlers_unsafe()
{
    // Made on first use, so globals of other translation units can queue in any order of
    // construction.
    static auto* const handlers = new std::vector<init_handler>;
    return *handlers;
}

void add_init_handler(InitLevel level, void (*handler)())
{
    init_handlers_unsafe().push_back({level, handler});
}

void invoke_init_handlers_unsafe(InitLevel level)
{
    auto& queued = init_handlers_unsafe();
    // The handlers that stay move to the front in their old order; `chosen` is the tail to run.
    auto const chosen = std::ranges::stable_partition(
        queued, [&](init_handler const& handler) { return level != InitLevel::ALL && handler.level != level; });
    // Handlers queued during the run go to the queue, not to this list, and wait for a later call.
    std::vector<init_handler> handlers(chosen.begin(), chosen.end());
    queued.erase(chosen.begin(), chosen.end());
    std::ranges::stable_sort(handlers, {}, &init_handler::level);

    logging_errors const logging;
    for (auto const& handler : handlers) {
        try {
            handler.run();
        } catch (...) {
            log_error(Error::fromCurrentException().message());
        }
    }
}

} // namespace zelk::internal
