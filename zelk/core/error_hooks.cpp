#include "zelk/core/error_hooks.h"

#include "zelk/base/lock_across_fork.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/core/Error.h"

#include <memory>
#include <mutex>

namespace zelk {

using namespace internal;

namespace {

/// The translators form a list that only grows, newest first.
struct translator {
    std::function<void(std::function<void()> const&)> translate;
    translator const* older;
};

constinit std::atomic<translator const*> g_newestTranslator{nullptr};

constinit spinlock g_handlerLock;
constinit object_value* g_handler = nullptr;
constinit thread_local bool t_insideHandler = false;

void rethrow_inside(translator const* outermost, std::exception_ptr const& exception)
{
    if (outermost)
        outermost->translate([&] { rethrow_inside(outermost->older, exception); });
    else if (exception)
        std::rethrow_exception(exception);
}

Any current_handler()
{
    std::lock_guard const lock(g_handlerLock);
    return share(g_handler);
}

} // namespace

constinit internal::lock_across_fork const internal::error_handler_across_fork{
    [] { g_handlerLock.lock(); }, [] { g_handlerLock.unlock(); }, [] { std::construct_at(&g_handlerLock); }};

void register_exception_handler(std::function<void(std::function<void()> const&)> handler)
{
    if (!handler)
        return;
    definition_lock const lock;
    g_newestTranslator = new translator{std::move(handler), g_newestTranslator};
}

Option<I_Callable<None>> Error::installErrorHandler(Option<I_Callable<None>> const& handler)
{
    object_value* const installed = handler ? detach(Any(handler)) : nullptr;
    std::lock_guard const lock(g_handlerLock);
    return adopt<Option<I_Callable<None>>>(std::exchange(g_handler, installed));
}

void internal::rethrow_through_translators(std::exception_ptr const& exception)
{
    rethrow_inside(g_newestTranslator, exception);
}

void internal::report_new_error(Any const& error)
{
    Any const handler = current_handler();
    if (!object_of(handler) || std::exchange(t_insideHandler, true))
        return;
    call_with(handler, error);
    t_insideHandler = false;
}

} // namespace zelk
