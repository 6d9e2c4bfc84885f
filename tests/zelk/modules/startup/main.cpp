// A host that starts the object system from two threads at once. Before that it reads a shared Error, installs an error
// handler of its own and queues two init handlers: one calls `zelk_init` again, directly and from an error handler of
// its own, and makes an Error; the other throws. It prints what it saw. With the
// argument "fini" it stops the system at the end, twice, and with "fini-from-pool" first from a task of the pool; then
// it asks for a value in the background, which the stopped pool refuses, and then asks for it at once.

#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"
#include "zelk/core/thread_pool.h"
#include "zelk/logging/Logger.h"
#include "zelk/modules/identity.h"
#include "zelk/modules/init_handlers.h"
#include "zelk/modules/startup.h"
#include "zelk/objects/object_value_computed.h"

#include <atomic>
#include <cstdio>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using namespace zelk;

std::atomic<int> g_handler_runs{0};
std::atomic<int> g_nested_answer{-1};
std::atomic<int> g_errors_for_host{0};
std::atomic<int> g_nested_from_error_handler{-1};

void count_error(Error)
{
    ++g_errors_for_host;
}

void start_again(Error)
{
    g_nested_from_error_handler = zelk_init();
}

void handler()
{
    ++g_handler_runs;
    g_nested_answer = zelk_init();
    auto const previous = Error::installErrorHandler(I_Callable<None>(start_again));
    (void)Error("seen by the handler that starts again");
    (void)Error::installErrorHandler(previous);
    (void)Error("made by an init handler");
}

void failing_handler()
{
    throw std::runtime_error("a host's handler failed");
}

std::promise<void> g_stopped_from_pool;

Any stop_from_pool()
{
    zelk_fini();
    g_stopped_from_pool.set_value();
    return None();
}

int records_of(std::string const& message)
{
    int found = 0;
    for (LogRecord const& record : get_logger().records())
        found += record.level().value() == LogRecord::Level::ERROR_LEVEL && record.message().toStdString() == message;
    return found;
}

} // namespace

int main(int argc, char** argv)
{
    std::string const mode = argc == 2 ? argv[1] : "";
    if (argc > 2 || (mode != "" && mode != "fini" && mode != "fini-from-pool"))
        return 2;
    Error const early = Error::internal();
    internal::add_init_handler(internal::InitLevel::MODULE_FUNCTION, handler);
    internal::add_init_handler(internal::InitLevel::MODULE_FUNCTION, failing_handler);
    (void)Error::installErrorHandler(I_Callable<None>(count_error));

    bool first = false;
    bool second = false;
    std::thread one([&] { first = zelk_init(); });
    std::thread two([&] { second = zelk_init(); });
    one.join();
    two.join();

    std::printf("started: %d %d\n", first, second);
    std::printf("init handler runs: %d\n", g_handler_runs.load());
    std::printf("nested start: %d\n", g_nested_answer.load());
    std::printf("nested start from an error handler: %d\n", g_nested_from_error_handler.load());
    std::printf("logged: %d\n", records_of("made by an init handler"));
    std::printf("failure logged: %d\n", records_of("a host's handler failed"));
    std::printf("shared Error before start: %s, kept: %d\n", early.message().toStdString().c_str(),
                raw_is_same(Error::internal(), early));
    std::printf("errors for the host's handler: %d\n", g_errors_for_host.load());
    std::printf("handler installed after start: %d\n", Error::installErrorHandler({}).has_value());
    std::printf("started again: %d, runs: %d\n", zelk_init(), g_handler_runs.load());
    if (mode == "fini-from-pool") {
        internal::thread_pool::instance().add_task(I_Callable<Any>(stop_from_pool), "stop");
        g_stopped_from_pool.get_future().wait();
    }
    if (!mode.empty()) {
        zelk_fini();
        zelk_fini();
        std::printf("pool stopping: %d\n", internal::thread_pool::instance().is_stopping());

        // The request that the pool drops leaves the value free for the next one.
        Any const value =
            internal::make_computed(Computed_Generic::Policy::LAZY, I_Callable<Integer>([] { return int64_t{7}; }));
        auto& computed = internal::object_as<internal::object_value_computed>(value);
        computed.evaluate_async(None());
        bool const early = computed.evaluated();
        std::printf("dropped request: evaluated %d, then %d\n", early,
                    int(Integer::cast(computed.evaluate()).unwrap().value()));
    }
    return 0;
}
