#include "zelk/modules/startup.h"

#include "zelk/classes/Class.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/internal/object_value_class.h"
#include "zelk/internal/thread_pool.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/registration.h"
#include "zelk/modules/registry.h"
#include "zelk/types/Type.h"

#include <mutex>

namespace zelk::internal {
namespace {

/// The library's own registrations: one list for each folder.
constexpr void (*REGISTRATIONS[])() = {
    register_core,    register_values, register_collections, register_types,  register_classes, register_callables,
    register_modules, register_json,   register_logging,     register_tables, register_http,    register_languages,
};

struct startup_state {
    std::recursive_mutex mutex;
    size_t queuedLists = 0;
    bool running = false;
    bool done = false;
};

void start(startup_state& state)
{
    // It is needed when no memory is left to make it.
    BadAlloc const reserved;
    get_module(CORE_MODULE).unwrap();
    for (; state.queuedLists < std::size(REGISTRATIONS); ++state.queuedLists)
        REGISTRATIONS[state.queuedLists]();
    invoke_init_handlers_unsafe(InitLevel::ALL);
    Error::installErrorHandler({});
}

} // namespace

void add_core_class(type_descriptor const& handle)
{
    handle.describe();
    if (handle.rule.enum_values != EnumValues::NO_ENUM)
        class_of_handle(handle).set_typemask(type_of_handle(handle));
    get_module(CORE_MODULE).unwrap().addClass(share<Class_Generic>(class_object_of(handle))).unwrap();
}

} // namespace zelk::internal

bool zelk_init()
{
    static auto* const state = new zelk::internal::startup_state;
    std::lock_guard const lock(state->mutex);
    if (state->done || state->running)
        return state->done;

    state->running = true;
    try {
        zelk::internal::start(*state);
        state->done = true;
    } catch (...) {
        // The answer says so, and the next call starts again.
    }
    state->running = false;
    return state->done;
}

void zelk_fini()
{
    try {
        zelk::internal::thread_pool::instance().stop();
    } catch (...) {
        // A pool that was stopped before, or a call from one of its own workers: nothing is left to do.
    }
}
