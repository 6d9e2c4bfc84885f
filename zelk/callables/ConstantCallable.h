#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_HasCode.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_constant_callable(Any const& value);

} // namespace internal

/// A function that answers one value.
class WSHARED_API ConstantCallable_Generic : public virtual I_Callable_Generic,
                                             public virtual I_Cloneable,
                                             public virtual I_HasCode,
                                             public virtual I_HasDoc,
                                             public virtual I_HasName,
                                             public virtual I_Immutable,
                                             public virtual I_RuntimeOnly {
    ZELK_GENERIC_HANDLE(ConstantCallable_Generic, .test = internal::is_constant_callable, .fits = internal::result_fits)

    static inline constinit meta_method<ConstantCallable_Generic> const $make{"make"};
    static inline constinit meta_property<Any> const $$value{"value"};

    /// A callable that answers `value` to every call of up to eleven arguments, without looking at them.
    static ConstantCallable_Generic make(Any value);

    Any value() const;

protected:
    /// `make` without a handle: the caller owns the one reference.
    static internal::object_value* createValueInstance(Any value);
};

template <class R>
class ConstantCallable : public virtual I_Callable<R>, public ConstantCallable_Generic {
    ZELK_TYPED_HANDLE(ConstantCallable, ConstantCallable_Generic, R)

    explicit ConstantCallable(R const& value) : Any(internal::adopt(createValueInstance(value))) {}
};

} // namespace zelk
