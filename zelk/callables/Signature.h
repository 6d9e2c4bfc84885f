#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"

namespace zelk {

/// The parameters and the result type of a callable.
class WSHARED_API Signature : public virtual I_Cloneable, public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Signature, .shell_fields = 4,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable, CastBit::I_RuntimeOnly})
};

} // namespace zelk
