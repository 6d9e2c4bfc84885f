#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API bool computed_fits(Any const& computed, type_arguments arguments);

} // namespace internal

/// A value that is produced when it is asked for. Casting it to another class evaluates it.
class WSHARED_API Computed_Generic : public virtual Any {
    ZELK_HANDLE(Computed_Generic, .kinds = {ObjectType::COMPUTED}, .fits = internal::computed_fits)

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

    /// The result of `function`, which takes no arguments.
    static Computed_Generic createInstance(Type const& resultType, I_Callable_Generic const& function);
};

template <class T>
class Computed : public Computed_Generic {
    ZELK_TYPED_HANDLE(Computed, Computed_Generic, T)
};

} // namespace zelk
