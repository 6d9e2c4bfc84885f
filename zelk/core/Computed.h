#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

WSHARED_API bool computed_fits(Any const& computed, type_arguments arguments);

} // namespace internal

/// A value that is produced when it is asked for. Casting it to another class evaluates it.
class WSHARED_API Computed_Generic : public virtual Any {
    ZELK_HANDLE(Computed_Generic, .kinds = {ObjectType::COMPUTED}, .fits = internal::computed_fits)

    /// The result of `function`, which takes no arguments.
    static Computed_Generic createInstance(Type const& resultType, I_Callable_Generic const& function);
};

template <class T>
class Computed : public Computed_Generic {
    ZELK_TYPED_HANDLE(Computed, Computed_Generic, T)
};

} // namespace zelk
