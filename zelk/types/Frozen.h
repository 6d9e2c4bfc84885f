#pragma once

#include "zelk/core/handle.h"

namespace zelk {
namespace internal {

/// Whether the value, or what a computed value or a weak reference stands for, is frozen.
WSHARED_API bool is_frozen_value(Any const& value);

WSHARED_API Type make_frozen_type();

} // namespace internal

/// A value that is frozen, so that it can no longer be changed.
class WSHARED_API Frozen : public virtual Any {
    ZELK_SUBSET_HANDLE(Frozen, .test = internal::is_frozen_value, .make_type = internal::make_frozen_type)
};

} // namespace zelk
