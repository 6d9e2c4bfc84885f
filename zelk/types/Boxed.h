#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A native value held in an object.
class WSHARED_API Boxed_Generic : public virtual Any {
    ZELK_HANDLE(Boxed_Generic, .kinds = {ObjectType::BOXED}, .bit = CastBit::Boxed)
};

} // namespace zelk
