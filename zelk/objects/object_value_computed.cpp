/*
 * Computes a value from a function and its arguments on first request and keeps the outcome,
 * errors included. A request goes from `evaluate` or a pool task through two gates: `_entry`, held
 * briefly or left QUEUED for a task, and `_running`, set for as long as the function runs.
 * `evaluate_impl` passes from the first gate to the second, and `run_function` calls the function,
 * then publishes the result before it clears `_running`. Under CACHED the run also subscribes to
 * its sources, whose changes lead to `invalidate`, so result and flag are then read together under
 * the data lock.
 */
#include "zelk/objects/object_value_computed.h"

#include "zelk/base/once.h"
#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/core/Error.h"
#include "zelk/core/main_thread.h"
#include "zelk/core/thread_pool.h"
#include "zelk/core/watching.h"
#include "zelk/modules/class_of.h"
#include "zelk/objects/call.h"
#include "zelk/objects/object_value_weak_ref.h"
#include "zelk/types/None.h"
#include "zelk/types/Type.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace zelk::internal {
namespace {

Any name_of(Any const& function)
{
    auto const named = I_HasName::cast(function);
    return named ? Any(named.unwrap().name()) : Any();
}

bool takes_parameters(Any const& callback)
{
    // Callers test `holds_callable` first; the borrow needs a callable behind the handle.
    return borrow<I_Callable_Generic>(callback)->parameterCount() != 0;
}

bool holds_callable(Any const& callback)
{
    // An empty handle and None both count as no callable. Nothing else is tested.
    return object_of(callback) && !is_none(callback);
}

/// The messages after which a cached result no longer holds: every change, but not a method's call.
bool invalidates(int64_t message)
{
    // Relies on the order of the MessageId enumerators: both ends of the range count, and
    // METHOD_CALLED is taken out by name.
    return message >= static_cast<int64_t>(MessageId::DESTROYING) &&
           message <= static_cast<int64_t>(MessageId::SET_REMOVED) &&
           message != static_cast<int64_t>(MessageId::METHOD_CALLED);
}

Error recursion_error()
{
    static constinit once<String> text;
    return Error(text.get("recursion_error", [] { return String("Recursion detected!"); }));
}

} // namespace

/// What a queued evaluation carries. Dropped unrun, it frees the value for the next request.
struct object_value_computed::async_request {
    async_request(Any value, Any callback) : value(std::move(value)), callback(std::move(callback)) {}
    // The destructor acts on the value's entry, so a copy would do that a second time.
    async_request(async_request const&) = delete;
    ~async_request()
    {
        // Frees the entry only if it still reads QUEUED; one that another thread has claimed is
        // HELD and stays so. `value` is a member, so the object is still alive here.
        auto& computed = object_as<object_value_computed>(value);
        auto queued = Entry::QUEUED;
        if (!ran)
            computed._entry.compare_exchange_strong(queued, Entry::FREE, std::memory_order_release);
    }

    void run()
    {
        // Set before anything else, so that the destructor leaves the entry alone from here on.
        ran = true;
        auto& computed = object_as<object_value_computed>(value);
        // A thread that asked for the value meanwhile may have taken the evaluation over.
        Any const result = computed.claim_queued_entry() ? computed.evaluate_impl() : computed.evaluate();
        computed.notify_callback(callback, result);
    }

    Any value;
    Any callback;
    bool ran = false;
};

// `_resultType` is declared before `_result`, so `value` is still intact when its class is read.
// LAZY makes `invalidate` ignore the value, which has no function to compute it again.
object_value_computed::object_value_computed(std::in_place_t, Any value)
    : object_value(KIND), _resultType(Type(class_of(value))), _policy(Policy::LAZY), _result(std::move(value)),
      _evaluated(true), _requested(true)
{}

// The name is read from the member `_function`, as the parameter is already moved from. This needs
// `_function` to stay declared before `_name`.
object_value_computed::object_value_computed(Any function, any_vector&& arguments, Policy policy)
    : object_value(KIND), _arguments(std::move(arguments)), _function(std::move(function)), _name(name_of(_function)),
      _policy(policy)
{}

object_value_computed::object_value_computed(Any function) : object_value_computed(std::move(function), any_vector()) {}

object_value_computed::object_value_computed(Policy policy, Any function, std::initializer_list<Any> arguments)
    : object_value_computed(std::move(function), any_vector(arguments), policy)
{}

object_value_computed::object_value_computed(Type const& resultType, Any function)
    : object_value_computed(std::move(function))
{
    _declaredType = resultType;
}

Type object_value_computed::result_type() const
{
    if (object_of(_declaredType))
        return unchecked_cast<Type>(_declaredType);
    return source_result_type();
}

Type object_value_computed::source_result_type() const
{
    // Once a value that is not CACHED has run, the function is gone and the type that
    // `run_function` stored answers instead.
    if (Any const function = source_func(); holds_callable(function))
        return borrow<I_Callable_Generic>(function)->resultType();
    std::lock_guard const lock(data_lock());
    return object_of(_resultType) ? unchecked_cast<Type>(_resultType) : Any::getType();
}

Any object_value_computed::source_func() const
{
    // Copied under the lock, because a run on another thread may be moving the function out.
    std::lock_guard const lock(data_lock());
    return object_of(_function) ? _function : None();
}

any_vector object_value_computed::source_args() const
{
    std::lock_guard const lock(data_lock());
    return _arguments;
}

bool object_value_computed::read_result(Any& result) const
{
    // Without CACHED the result is written once, before `_evaluated` is set, and so needs no lock.
    // The caller must already know that the value is evaluated, as no flag is tested here.
    if (_policy != Policy::CACHED) {
        result = _result;
        return true;
    }
    std::lock_guard const lock(data_lock());
    // Tested under the lock, since `invalidate` clears the flag and the result together under it.
    if (!is_evaluated())
        return false;
    result = _result;
    return true;
}

Any object_value_computed::evaluate()
{
    if (is_evaluated()) [[likely]] {
        if (_policy != Policy::CACHED)
            return _result;
        if (Any result; read_result(result))
            return result;
    }
    _requested.store(true, std::memory_order_relaxed);
    take_entry();
    return evaluate_impl();
}

Any object_value_computed::settled_result()
{
    // An invalidation between the run and this read sends the request round again.
    Any result;
    return read_result(result) ? result : evaluate();
}

void object_value_computed::take_entry() noexcept
{
    for (;;) {
        // Reset on each pass, because a failed exchange overwrites it with the state it found.
        auto expected = Entry::FREE;
        if (_entry.compare_exchange_weak(expected, Entry::HELD, std::memory_order_acquire))
            return;
        // No worker may wait for a queued evaluation: all of them might, and it would never start.
        if (expected == Entry::QUEUED && thread_pool::is_worker_thread() && claim_queued_entry())
            return;
        std::this_thread::yield();
    }
}

bool object_value_computed::claim_queued_entry() noexcept
{
    auto expected = Entry::QUEUED;
    return _entry.compare_exchange_strong(expected, Entry::HELD, std::memory_order_acquire);
}

// Every path releases the entry, which the caller must hold.
Any object_value_computed::evaluate_impl() noexcept
{
    // Another thread may have finished while this one waited for the entry.
    if (is_evaluated()) {
        release_entry();
        return settled_result();
    }
    // `_running` is claimed before the entry is released. The entry must be free before the
    // function runs: a recursive request would otherwise spin in `take_entry` and never reach the
    // recursion test below.
    bool const owned = !_running.exchange(true, std::memory_order_acquire);
    release_entry();
    if (!owned) {
        {
            // The run in progress is this thread's own, so waiting for it would never end. The
            // Error answers this inner request only; the outer run goes on and stores whatever its
            // function returns.
            std::lock_guard const lock(data_lock());
            if (_evaluatingThread == std::this_thread::get_id())
                return errors_as_values([] { return recursion_error(); });
        }
        wait_for_run();
        return settled_result();
    }
    // Tested again, now as owner. Thread A may find no result, then B publishes one and clears
    // `_running`, and A's exchange succeeds. Without this test A would run the function a second
    // time, and B may have emptied `_function` already.
    if (is_evaluated()) {
        _running.store(false, std::memory_order_release);
        _running.notify_all();
        return settled_result();
    }
    return run_function();
}

void object_value_computed::wait_for_run() noexcept
{
    // The main thread polls and yields between tests; other threads block on the flag until
    // `notify_all`. The end of a run does not ensure a result under CACHED, hence `settled_result`
    // in the caller.
    if (is_main_thread()) {
        while (_running.load(std::memory_order_acquire))
            g_yield();
        return;
    }
    while (_running.load(std::memory_order_acquire))
        _running.wait(true, std::memory_order_acquire);
}

// Entered by the one thread that set `_running`, which it clears at the end, whether the call
// succeeded or gave an Error.
Any object_value_computed::run_function() noexcept
{
    // Declared outside the lambda, so that the sources outlive the call and are released only
    // after the waiters are woken.
    Any function;
    any_vector arguments;
    Any result = errors_as_values([&]() -> Any {
        {
            std::lock_guard const lock(data_lock());
            _evaluatingThread = std::this_thread::get_id();
            // CACHED copies its sources, as a later run needs them again. The other policies move
            // them out, which is why `source_func` then answers None.
            if (_policy == Policy::CACHED) {
                function = _function;
                arguments = _arguments;
            } else {
                function = std::exchange(_function, {});
                arguments = std::exchange(_arguments, {});
            }
        }
        if (_policy == Policy::CACHED && (_subscriptions.empty() || has_computed_source(function, arguments)))
            subscribe_to_sources(function, arguments);
        Any resultType = holds_callable(function) ? Any(borrow<I_Callable_Generic>(function)->resultType()) : Any();
        {
            std::lock_guard const lock(data_lock());
            // Swapped, not assigned, so that the earlier type is released after the lock.
            std::swap(_resultType, resultType);
        }
        if (arguments.size() > MAX_ARGUMENTS) {
            // Refused as a call with a list is: the function's own "Too many arguments." Error.
            std::vector<Any const*> pointers;
            for (Any const& argument : arguments)
                pointers.push_back(&argument);
            return call_with_argument_list(function, {pointers.data(), pointers.size()});
        }
        return call_with_values(function, arguments);
    });
    Any previous;
    {
        // Result and flag change under one lock for CACHED readers; the release store makes the
        // result visible to those that read without it.
        std::lock_guard const lock(data_lock());
        previous = std::exchange(_result, result);
        _evaluatingThread = {};
        _evaluated.store(true, std::memory_order_release);
    }
    // Must follow the store to `_evaluated`: a waiter woken earlier would find no result and start
    // another run.
    _running.store(false, std::memory_order_release);
    _running.notify_all();
    // The previous result, and for a value that is not CACHED its sources, go now, with no lock held.
    previous = {};
    function = {};
    arguments = {};
    return result;
}

void object_value_computed::subscribe_to_sources(Any const& function, any_vector const& arguments)
{
    // Only the thread that runs the function gets here. A subscription watches what its source stands for: the target
    // of a weak reference, the outcome of a computed value. A computed source is also watched itself, so that its reset
    // drops this result too, whatever its outcome; and as its next outcome may be another object, the sources are
    // subscribed to again at each run then. Otherwise once is enough.
    Any const self = make_weak_ref(share(this));
    // The closure holds the value weakly, so its subscriptions do not keep it alive. Once the
    // value is gone, `resolve` gives an empty handle and the message is ignored.
    auto const invalidator = unchecked_cast<I_Callable<None>>(make_closure([self](uint32_t message) {
        if (invalidates(message)) {
            if (Any const value = object_as<object_value_weak_ref>(self).resolve(); object_of(value))
                object_as<object_value_computed>(value).invalidate();
        }
    }));
    any_vector subscriptions;
    // One for each argument and one for the function. A computed source adds a second, so two
    // arguments, one of them computed, give 4 entries and the vector grows past the 3 reserved.
    subscriptions.reserve(arguments.size() + 1);
    auto const subscribe_to = [&](Any const& source) {
        subscriptions.push_back(zelk::subscribe(source, invalidator));
        if (is_kind(source, ObjectType::COMPUTED))
            subscriptions.push_back(subscribe_itself(source, invalidator));
    };
    subscribe_to(function);
    for (Any const& argument : arguments)
        subscribe_to(argument);
    {
        // The new subscriptions are in place before the earlier ones go, so the sources stay
        // watched throughout.
        std::lock_guard const lock(data_lock());
        std::swap(_subscriptions, subscriptions);
    }
    // The earlier subscriptions detach with no lock held.
    subscriptions = {};
}

bool object_value_computed::has_computed_source(Any const& function, any_vector const& arguments) noexcept
{
    return is_kind(function, ObjectType::COMPUTED) ||
           std::ranges::any_of(arguments, [](Any const& argument) { return is_kind(argument, ObjectType::COMPUTED); });
}

void object_value_computed::invalidate()
{
    if (_policy != Policy::CACHED)
        return;
    Any dropped;
    {
        std::lock_guard const lock(data_lock());
        // Of several changes in a row only the first finds a result to drop, so the watchers get
        // one RESET for each result lost.
        if (!is_evaluated())
            return;
        _evaluated.store(false, std::memory_order_release);
        dropped = std::exchange(_result, {});
    }
    // Released outside the lock, as the end of the old result may run code that comes back to this
    // value.
    dropped = {};
    notify(MessageId::RESET, {});
}

void object_value_computed::evaluate_async(Any const& callback)
{
    if (is_evaluated()) {
        // The result is fetched only for a callback that takes it. Under CACHED it may have been
        // dropped since the test, and `evaluate` then runs the function on this thread.
        notify_callback(callback, holds_callable(callback) && takes_parameters(callback) ? evaluate() : Any());
        return;
    }
    _requested.store(true, std::memory_order_relaxed);
    // Taking the entry first keeps requests from overwriting each other's state. QUEUED is stored
    // before the task exists, because both `run` and the destructor of the request look for it.
    take_entry();
    _entry.store(Entry::QUEUED, std::memory_order_release);

    // The task is named after the function, else after the callback, else with an empty String.
    Any name = _name;
    if (!object_of(name) && holds_callable(callback))
        name = name_of(callback);
    // Shared by all copies of the closure, so the request's destructor runs once, when the last
    // copy goes. `share(this)` keeps the value alive until then.
    auto const request = std::make_shared<async_request>(share(this), callback);
    I_Callable<Any> task([request] { request->run(); });
    thread_pool::instance().add_task(std::move(task), object_of(name) ? unchecked_cast<String>(name) : String());
}

void object_value_computed::notify_callback(Any const& callback, Any const& result) const
{
    if (!holds_callable(callback))
        return;
    // Any parameter count but 0 gets the result as the single argument.
    if (takes_parameters(callback))
        call_with(callback, result);
    else
        call_with(callback);
}

bool object_value_computed::wait_for(int milliseconds) const
{
    using clock = std::chrono::steady_clock;
    auto const start = clock::now();
    // With 0 or less this is false at each test, so only an evaluated value ends the loop.
    auto const timed_out = [&] {
        return milliseconds > 0 && clock::now() - start >= std::chrono::milliseconds(milliseconds);
    };
    bool const main = is_main_thread();
    while (!is_evaluated()) {
        // The flag is read once more, for a result that arrived between the loop's test and the
        // timeout.
        if (timed_out())
            return is_evaluated();
        if (main)
            g_yield();
        else
            std::this_thread::sleep_for(std::chrono::nanoseconds(100));
    }
    return true;
}

void object_value_computed::on_release_last_strong() noexcept
{
    // Only a DEFERRED value without a result is announced; under the other policies an unevaluated
    // value dies without running its function.
    if (_policy == Policy::DEFERRED && !is_evaluated())
        announce_and_die();
    else
        die();
}

void object_value_computed::on_destroying()
{
    // A deferred value that nobody asked for runs now; its result goes with it.
    take_entry();
    // Called directly and not through `evaluate`, which would mark the value as requested.
    evaluate_impl();
}

// Subscriptions go first, while a CACHED value still holds the function and arguments that they
// watch.
void object_value_computed::release_contents() noexcept
{
    // Each subscription detaches from what it watched, if that still lives.
    _subscriptions = {};
    _result = {};
    _resultType = {};
    _declaredType = {};
    _name = {};
    _function = {};
    _arguments = {};
}

Any make_computed(Computed_Generic::Policy policy, Any function, any_vector arguments)
{
    return adopt(new object_value_computed(std::move(function), std::move(arguments), policy));
}

} // namespace zelk::internal
