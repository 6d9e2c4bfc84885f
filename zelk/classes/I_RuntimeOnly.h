#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// A value that exists only while the process runs, and must not be stored.
class WSHARED_API I_RuntimeOnly : public virtual Any {
    ZELK_HANDLE(I_RuntimeOnly, .kinds = {ObjectType::BOXED, ObjectType::CALLABLE, ObjectType::UNDEFINED},
                .bit = CastBit::I_RuntimeOnly)
};

} // namespace zelk
