#pragma once

#include "zelk/classes/I_HasName.h"

namespace zelk {

/// A named thing in source code.
class WSHARED_API I_Symbol : public virtual I_HasName {
    ZELK_HANDLE(I_Symbol)
};

} // namespace zelk
