#pragma once

#include "zelk/callables/closure.h"
#include "zelk/core/Union.h"
#include "zelk/core/spinlock.h"

#include <cstdint>

namespace zelk {

class Untyped;

namespace internal {

class class_builder;

/// What a language bridge forwards to the class that its host supplies, which holds the language's engine.
///
/// A host defines a class derived from the bridge's class; the first one defined is adopted, and
/// `set` replaces it later. The bridge's evaluation calls the methods found on that class, without an instance, and
/// hands their results back unchanged. A member that the class only inherits from the bridge counts as absent: stored
/// here, the bridge's own `evaluate` would forward to itself.
///
/// Any thread may use the slot. Its lock is held only to copy or replace its fields: no getter, method or class lookup
/// runs under it, so evaluations on several threads run in parallel.
class WSHARED_API DefaultImplementationSlot {
public:
    /// The methods that a bridge may forward.
    enum class Method : uint8_t { EVALUATE, EVALUATE_EXPRESSION, RESOLVE };

    /// The slot of the bridge whose handle class is `bridge`, known to scripts as the language `language`
    /// ("JavaScript") in the module `module`. With `forwardsResolve`, `resolve` is forwarded too.
    constexpr DefaultImplementationSlot(type_descriptor const& bridge, char const* language, char const* module,
                                        bool forwardsResolve) noexcept
        : _bridge(bridge), _language(language), _module(module), _forwardsResolve(forwardsResolve)
    {}
    DefaultImplementationSlot(DefaultImplementationSlot const&) = delete;

    /// Whether the implementation said it can evaluate, as its `canEvaluate` answered when it was set.
    bool canEvaluate() const;
    /// The implementation class, or None before one is set.
    Option<Class_Generic> implementation() const;

    /// Makes `type`, a class derived from the bridge's, the implementation: its `canEvaluate` is read and its methods
    /// are looked up first, then all of the slot is replaced at once. A method the class lacks stays absent, even if
    /// the class it replaces had it.
    void set(Class_Generic const& type);
    /// The validator of the bridge's class: adopts `type` when no implementation is set yet and `type` is not the
    /// bridge's class itself. It refuses nothing.
    void adopt(Class_Generic const& type);

    /// Calls the implementation's method with the code (or path) alone, or with the code and `scope` unless that is
    /// None or empty, and answers what it answers. Without such a method the result is the Error
    /// "No default <bridge> implementation set.".
    Result<Untyped> forward(Method method, String const& code, Any const& scope = {}) const;

    /// Writes what every bridge's class has in common: the parent, the module, the forwarded methods, the construction
    /// that gives the shared instance, the name, family and `canEvaluate` of the language and the property
    /// `defaultImplementation`. The functions are the bridge's own, so that their signatures name its class.
    struct bridge_functions {
        function_argument const& validator;                ///< (Class) -> None
        function_argument const& instance;                 ///< () -> the bridge
        function_argument const& defaultImplementation;    ///< () -> Class<bridge> | None
        function_argument const& setDefaultImplementation; ///< (Class<bridge>) -> None
    };
    void describe(class_builder& bridge, bridge_functions const& functions) const;

    /// The module's "doc", and its functions "evaluate" and "evaluate_expr"; start-up calls them at their levels.
    void register_module_doc() const;
    void register_module_functions() const;

private:
    Any method_copy(Method method) const;
    Result<Untyped> no_implementation() const;

    type_descriptor const& _bridge;
    char const* _language;
    char const* _module;
    bool _forwardsResolve;

    mutable spinlock _lock;
    // Owned strong references, null while empty. They are never released: the slot outlives every other global.
    bool _canEvaluate = false;
    object_value* _implementation = nullptr;
    object_value* _methods[3] = {};
};

} // namespace internal
} // namespace zelk
