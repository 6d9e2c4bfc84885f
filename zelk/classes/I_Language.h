#pragma once

#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// A programming language.
class WSHARED_API I_Language : public virtual I_HasName, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(I_Language)
};

} // namespace zelk
