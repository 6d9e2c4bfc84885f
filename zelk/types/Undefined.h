#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// The value of something that was never given one. It is one shared object, and is not None.
class WSHARED_API Undefined : public virtual Any {
    ZELK_HANDLE(Undefined, .kinds = {ObjectType::UNDEFINED}, .prototype = false)

    Undefined() noexcept;
};

/// Whether `value` is Undefined, or a computed value or weak reference that stands for it.
WSHARED_API bool is_undefined(Any const& value);

} // namespace zelk
