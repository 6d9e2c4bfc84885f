#pragma once

#include "zelk/callables/I_Callable.h"

namespace zelk {

/// A callback to which several slots can be connected.
class WSHARED_API I_Signal : public virtual I_Callable<None> {
    ZELK_HANDLE(I_Signal)
};

} // namespace zelk
