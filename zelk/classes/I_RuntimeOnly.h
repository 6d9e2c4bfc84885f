#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that cannot be stored.
class WSHARED_API I_RuntimeOnly : public virtual Any {
    ZELK_HANDLE(I_RuntimeOnly, .kinds = {ObjectType::CALLABLE}, .bit = CastBit::I_RuntimeOnly)
};

} // namespace zelk
