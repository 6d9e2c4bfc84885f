#pragma once

#include "zelk/core/handle.h"
#include "zelk/types/None.h"

#include <initializer_list>

namespace zelk {
namespace internal {

WSHARED_API bool computed_fits(Any const& computed, type_arguments arguments);
/// The Type of every computed value.
WSHARED_API Type make_computed_type();

} // namespace internal

/// A value that is produced when it is asked for. Casting it to another class evaluates it.
class WSHARED_API Computed_Generic : public virtual Any {
    ZELK_GENERIC_HANDLE(Computed_Generic, .kinds = {ObjectType::COMPUTED}, .fits = internal::computed_fits,
                        .make_type = internal::make_computed_type)

    /// Controls when and how often the underlying function is invoked.
    enum class Policy : int32_t {
        /// Runs again after a change of the function or of an argument.
        CACHED,
        /// As LAZY, and runs when the last reference goes if nobody asked for the value.
        DEFERRED,
        EAGER,
        /// Runs once, on the first request.
        LAZY,
    };

    static inline constinit meta_method<Any> const $evaluate{"evaluate"};
    static inline constinit meta_method<None> const $evaluateAsync{"evaluateAsync"};
    static inline constinit meta_method<None> const $invalidate{"invalidate"};
    static inline constinit meta_method<Computed_Generic> const $make{"make"};
    static inline constinit meta_method<Any> const $map{"map"};
    static inline constinit meta_method<Boolean> const $waitFor{"waitFor"};
    static inline constinit meta_property<Boolean> const $$evaluated{"evaluated"};
    static inline constinit meta_property<Integer> const $$policy{"policy"};
    static inline constinit meta_property<Boolean> const $$requested{"requested"};
    static inline constinit meta_property<Option<List<Any>>> const $$sourceArguments{"sourceArguments"};
    static inline constinit meta_property<Option<I_Callable_Generic>> const $$sourceFunction{"sourceFunction"};

    // The Types of the computed values of one policy. Called with a function, each makes a value of its policy over
    // it; scripts know them as "Cached", "Deferred", "Eager" and "Lazy".

    static Type const& getCachedType();
    static Type const& getDeferredType();
    static Type const& getEagerType();
    static Type const& getLazyType();

    /// The result of `function`, which takes no arguments.
    static Computed_Generic createInstance(Type const& resultType, I_Callable_Generic const& function);
    /// A value that is evaluated already: LAZY, with `value` as its outcome.
    static Computed_Generic createInstance(Any value);
    /// `function` called with `arguments` under `policy`. Nothing runs yet.
    static Computed_Generic createInstance(Policy policy, I_Callable_Generic const& function,
                                           std::initializer_list<Any> arguments = {});

    /// The outcome, worked out now if need be: a value, an Error, or a computed value that the function returned,
    /// which is not evaluated in turn. A function that asks for its own value gets the Error "Recursion detected!".
    Result<Any> evaluate() const;
    /// Works the outcome out on the thread pool, and then hands it to `callback`, if that takes a parameter, on the
    /// worker. An evaluated value calls `callback` at once on this thread.
    void evaluateAsync(Option<I_Callable<None>> const& callback = None()) const;
    /// Drops the outcome of a CACHED value, so that the next request runs the function again, and tells the watchers
    /// RESET. Other policies keep their outcome.
    void invalidate() const;
    bool isEvaluated() const;
    /// Whether the outcome has been asked for.
    bool isRequested() const;
    Policy policy() const;
    /// The function and its arguments while they are kept: until the first evaluation, or for good under CACHED.
    Option<I_Callable_Generic> sourceFunction() const;
    Option<List<Any>> sourceArguments() const;
    /// Waits, without asking for the outcome, until it is there or `milliseconds` have passed (0 or less: no limit).
    bool waitFor(int milliseconds) const;

protected:
    /// `function` of the outcome: at once when there is one, else as a new LAZY value over this one.
    Result<Any> mapImpl(I_Callable<Any> const& function) const;
    /// `function` of `values`: at once when none of them is a computed value, else as a new LAZY value that calls it
    /// when asked for. More than twelve values give the Error "Too many arguments.".
    static Any multiMapImpl(I_Callable<Any> function, std::initializer_list<Any> values);

    // New Types of the computed values of a result type, for the typed handles: of any policy among the values of
    // `type`, or of one policy among those of the instantiation with that result type.

    static Type getTypeInstance(Type const& resultType, Class_Generic const& type);
    static Type getCachedTypeInstance(Type const& resultType);
    static Type getDeferredTypeInstance(Type const& resultType);
    static Type getEagerTypeInstance(Type const& resultType);
    static Type getLazyTypeInstance(Type const& resultType);
};

/// Whether `value`, or the target of a weak reference or a prototype that it stands for, is a computed value that is
/// still to be evaluated.
WSHARED_API bool is_computed(Any const& value);

template <class T>
class Computed : public Computed_Generic {
    ZELK_TYPED_HANDLE(Computed, Computed_Generic, T)
};

} // namespace zelk
