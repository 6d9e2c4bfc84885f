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

WSHARED_API bool is_multimethod(Any const& value);

} // namespace internal

/// Several functions under one name.
class WSHARED_API Multimethod_Generic : public virtual I_Callable_Generic,
                                        public virtual I_Cloneable,
                                        public virtual I_HasCode,
                                        public virtual I_HasDoc,
                                        public virtual I_HasName,
                                        public virtual I_Immutable,
                                        public virtual I_RuntimeOnly {
    ZELK_HANDLE(Multimethod_Generic, .test = internal::is_multimethod, .fits = internal::result_fits)
};

template <class R>
class Multimethod : public virtual I_Callable<R>, public Multimethod_Generic {
    ZELK_TYPED_HANDLE(Multimethod, Multimethod_Generic, R)
};

} // namespace zelk
