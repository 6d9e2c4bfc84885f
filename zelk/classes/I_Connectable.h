#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object to which others can connect.
class WSHARED_API I_Connectable : public virtual Any {
    ZELK_HANDLE(I_Connectable, .bit = CastBit::I_Connectable)
};

} // namespace zelk
