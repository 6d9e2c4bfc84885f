#pragma once

#include "zelk/core/handle.h"

namespace zelk {

/// No value. The handle that it makes is empty; the shared none object counts as None too.
class WSHARED_API None : public Any {
    ZELK_HANDLE(None, .test = internal::is_plain_none, .prototype = false)

    None() noexcept {}
};

/// Whether `value` is None, or a computed value or weak reference that stands for None.
WSHARED_API bool is_none(Any const& value);

} // namespace zelk
