#include "zelk/modules/startup.h"

#include "zelk/callables/CppCallable.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/core/BadAlloc.h"
#include "zelk/core/thread_pool.h"
#include "zelk/modules/Module.h"
#include "zelk/modules/core_module.h"
#include "zelk/modules/registration.h"
#include "zelk/modules/registry.h"
#include "zelk/objects/object_value_class.h"
#include "zelk/types/Type.h"
#include "zelk/types/WeakRef.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <string_view>
#include <utility>

namespace zelk::internal {
namespace {

/// The library's own registrations: one list for each folder.
constexpr void (*REGISTRATIONS[])() = {
    register_core,    register_values, register_collections, register_types,  register_classes, register_callables,
    register_modules, register_json,   register_logging,     register_tables, register_http,    register_languages,
};

/// The order in which the listed classes enter the module "zelk", by the names of their handles. A listed class that
/// is not named here comes after these.
constexpr std::string_view CORE_CLASS_ORDER[] = {
    "I_Cloneable",
    "I_Enum",
    "I_HasAnnotations",
    "I_HasCode",
    "I_HasDoc",
    "I_HasName",
    "I_Immutable",
    "I_Callable_Generic",
    "I_Iterable_Generic",
    "I_Iterator_Generic",
    "I_Language",
    "I_Map_Generic",
    "I_MutableMap_Generic",
    "I_MutableSequence_Generic",
    "I_MutableSet_Generic",
    "I_RuntimeOnly",
    "I_Sequence_Generic",
    "I_Set_Generic",
    "I_Signal",
    "I_Tuple_Generic",
    "Importance",
    "JsonFormat",
    "Ordering",
    "BadAlloc",
    "BadArgument",
    "Boolean",
    "Boxed_Generic",
    "ByteArray",
    "Class_Generic",
    "ConstantCallable_Generic",
    "CppCallable_Generic",
    "Date",
    "DateTime",
    "Decimal",
    "Error",
    "EvaluationScope",
    "Field",
    "Generator_Generic",
    "Generic_Generic",
    "HashMap_Generic",
    "HashSet_Generic",
    "Integer",
    "Int8",
    "Int16",
    "Int32",
    "Int64",
    "SequenceIterator_Generic",
    "JsonArray",
    "JsonDocument",
    "JsonObject",
    "CppLanguage",
    "Computed_Generic",
    "List_Generic",
    "Logger",
    "LogRecord",
    "Module",
    "Multimethod_Generic",
    "None",
    "Parameter",
    "Property",
    "Float",
    "RawPointer",
    "Signal",
    "Signature",
    "StopIteration",
    "UnsupportedConversion",
    "String",
    "Time",
    "Tuple_Generic",
    "Type",
    "TypeValue",
    "TypeVariable",
    "UInt8",
    "UInt16",
    "UInt32",
    "UInt64",
    "Undefined",
    "WeakRef_Generic",
};

struct startup_state {
    std::recursive_mutex mutex;
    size_t queuedLists = 0;
    bool membersAdded = false;
    bool running = false;
    bool done = false;
};

std::vector<type_descriptor const*>& listed_core_classes()
{
    static auto* const listed = new std::vector<type_descriptor const*>;
    return *listed;
}

size_t rank_of(type_descriptor const& handle)
{
    return static_cast<size_t>(std::ranges::find(CORE_CLASS_ORDER, std::string_view(handle.name)) -
                               std::ranges::begin(CORE_CLASS_ORDER));
}

/// Installs a new handler that logs every new Error, in place of the one before, which is dropped.
void install_log_error_handler()
{
    Option<I_Callable<None>> handler;
    try {
        handler = I_Callable<None>(log_error_handler);
    } catch (std::bad_alloc const&) {
        // Then no handler at all.
    }
    (void)Error::installErrorHandler(handler);
}

void add_core_classes()
{
    std::vector<std::pair<size_t, type_descriptor const*>> ranked;
    for (auto const* handle : listed_core_classes())
        ranked.emplace_back(rank_of(*handle), handle);
    std::ranges::stable_sort(ranked, {}, &std::pair<size_t, type_descriptor const*>::first);
    for (auto const& [rank, handle] : ranked)
        add_core_class(*handle);
}

/// The library's own classes that extend these are described by now; no other class may.
void finalize_core_generics()
{
    for (auto const* handle : {&CppCallable_Generic::descriptor, &WeakRef_Generic::descriptor})
        class_of_handle(*handle).set_finalized_unsafe(true);
}

void start(startup_state& state)
{
    // It is needed when no memory is left to make it.
    BadAlloc const reserved;
    install_log_error_handler();
    for (; state.queuedLists < std::size(REGISTRATIONS); ++state.queuedLists)
        REGISTRATIONS[state.queuedLists]();

    Module const core = get_module(CORE_MODULE).unwrap();
    core.setDoc(core_module_doc);
    add_core_classes();
    finalize_core_generics();
    // A second run would make each factory a multimethod of two.
    if (!state.membersAdded) {
        add_core_members(core);
        state.membersAdded = true;
    }
    invoke_init_handlers_unsafe(InitLevel::ALL);
    Error::installErrorHandler({});
}

} // namespace

void add_core_class(type_descriptor const& handle)
{
    handle.describe();
    (void)get_module(CORE_MODULE).unwrap().addClass(share<Class_Generic>(class_object_of(handle)));
    class_of_handle(handle).set_typemask(type_of_handle(handle));
}

void list_core_class(type_descriptor const& handle)
{
    listed_core_classes().push_back(&handle);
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
        // The answer says so, and the next call starts again. The start-up's error handler stays installed.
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
