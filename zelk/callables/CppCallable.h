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

WSHARED_API bool is_native_callable(Any const& value);

} // namespace internal

/// A function of native code.
class WSHARED_API CppCallable_Generic : public virtual I_Callable_Generic,
                                        public virtual I_Cloneable,
                                        public virtual I_HasCode,
                                        public virtual I_HasDoc,
                                        public virtual I_HasName,
                                        public virtual I_Immutable,
                                        public virtual I_RuntimeOnly {
    ZELK_HANDLE(CppCallable_Generic, .test = internal::is_native_callable, .fits = internal::result_fits)
};

template <class R>
class CppCallable : public virtual I_Callable<R>, public CppCallable_Generic {
    ZELK_TYPED_HANDLE(CppCallable, CppCallable_Generic, R)
};

} // namespace zelk
