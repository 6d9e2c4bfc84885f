#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/Class.h"
#include "zelk/classes/I_HasDoc.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {
namespace internal {

WSHARED_API bool is_generic_class(Any const& value);

} // namespace internal

/// A class that takes type parameters. Calling it with types gives the class instantiated with them.
class WSHARED_API Generic_Generic : public virtual I_HasDoc,
                                    public virtual I_HasName,
                                    public virtual I_Immutable,
                                    public virtual I_Callable<Class_Generic> {
    ZELK_HANDLE(Generic_Generic, .test = internal::is_generic_class)
};

} // namespace zelk
