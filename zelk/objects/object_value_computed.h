#pragma once

#include "zelk/base/any_vector.h"
#include "zelk/core/Computed.h"

#include <atomic>
#include <thread>
#include <utility>

namespace zelk::internal {

/// A function and its arguments, whose result is worked out when it is first asked for and then kept.
///
/// Any number of threads may ask at once: one runs the function and the others wait for it; the main thread waits
/// through `g_yield`. A request that comes back to the value on the thread that computes it gets the Error "Recursion
/// detected!". Under CACHED, a change message of what the function or an argument stands for (the target of a weak
/// reference, the outcome that a computed value had at the first run) drops the result, and the next request runs the
/// function again; under the other policies the function runs once and is then released with its arguments.
class WSHARED_API object_value_computed final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::COMPUTED;
    using Policy = Computed_Generic::Policy;

    /// A value that is already computed.
    object_value_computed(std::in_place_t, Any value);
    /// `function` is called with `arguments`.
    object_value_computed(Any function, any_vector&& arguments, Policy policy = Policy::LAZY);
    explicit object_value_computed(Any function);
    object_value_computed(Policy policy, Any function, std::initializer_list<Any> arguments);
    /// A value of a given type, whose function takes no arguments.
    object_value_computed(Type const& resultType, Any function);

    /// The type that the value is declared with, else the function's result type, else Any.
    Type result_type() const;
    /// The function's result type, else the stored type, else Any.
    Type source_result_type() const;
    bool is_evaluated() const noexcept { return _evaluated.load(std::memory_order_acquire); }
    bool evaluated() const noexcept { return is_evaluated(); }
    bool requested() const noexcept { return _requested.load(std::memory_order_relaxed); }
    Policy policy() const noexcept { return _policy; }

    /// The function, or None once a value that is not CACHED has run it.
    Any source_func() const;
    /// The arguments; empty once a value that is not CACHED has run its function.
    any_vector source_args() const;

    /// The result, which may be an Error; computed first when needed. A value that is evaluated answers with one flag
    /// test and no lock, except under CACHED, whose result an invalidation may drop.
    Any evaluate();

    /// Computes the result on the thread pool and then calls `callback` (a callable or None) with it, if it takes a
    /// parameter. An evaluated value calls it at once on this thread. Should the pool drop the task, the value stays
    /// unevaluated and may be asked for again.
    void evaluate_async(Any const& callback);

    /// Drops a CACHED result and tells the watchers RESET. Other policies ignore it.
    void invalidate();

    /// Waits until somebody else's evaluation is done, or `milliseconds` have passed (0 or less: without end). Answers
    /// whether the value is evaluated. It asks for nothing.
    bool wait_for(int milliseconds) const;

private:
    enum class Entry : uint8_t { FREE, HELD, QUEUED };
    struct async_request;

    static constexpr size_t LINE = 64;

    void release_contents() noexcept override;
    void on_release_last_strong() noexcept override;
    void on_destroying() override;

    /// The result, unless a CACHED value has been invalidated.
    bool read_result(Any& result) const;
    Any settled_result();
    void take_entry() noexcept;
    bool claim_queued_entry() noexcept;
    void release_entry() noexcept { _entry.store(Entry::FREE, std::memory_order_release); }
    /// The evaluation proper, entered with the entry held. It never throws.
    Any evaluate_impl() noexcept;
    Any run_function() noexcept;
    void wait_for_run() noexcept;
    void subscribe_to_sources(Any const& function, any_vector const& arguments);
    static bool has_computed_source(Any const& function, any_vector const& arguments) noexcept;
    void notify_callback(Any const& callback, Any const& result) const;

    any_vector _arguments;
    Any _function;
    Any _name;
    Any _resultType;
    Any _declaredType;
    Policy _policy;
    std::byte _beforeEntry[LINE];
    std::atomic<Entry> _entry{Entry::FREE};
    std::byte _afterEntry[LINE - sizeof(Entry)];
    /// Set while a thread runs the function; `_evaluatingThread` names it.
    std::atomic<bool> _running{false};
    Any _result;
    std::thread::id _evaluatingThread;
    /// What subscribing to the function and to each argument gave, CACHED only, from the first run to the end.
    any_vector _subscriptions;
    std::atomic<bool> _evaluated{false};
    std::atomic<bool> _requested{false};
};

/// A new computed value of that policy over a function and its arguments.
WSHARED_API Any make_computed(Computed_Generic::Policy policy, Any function, any_vector arguments = {});

} // namespace zelk::internal
