#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// The value of something that was never given one.
class WSHARED_API Undefined : public virtual Any {
    ZELK_HANDLE(Undefined, .kinds = {ObjectType::UNDEFINED}, .prototype = false)

    Undefined() noexcept;
};

} // namespace zelk
