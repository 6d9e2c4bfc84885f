#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// An object that can show its source text.
class WSHARED_API I_HasCode : public virtual Any {
    ZELK_HANDLE(I_HasCode, .kinds = {ObjectType::CALLABLE}, .bit = CastBit::I_HasCode)
};

} // namespace zelk
