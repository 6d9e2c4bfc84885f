#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The type of a value, by the kernel's type code.
class WSHARED_API VALUE_TYPE : public enum_handle<VALUE_TYPE> {
    BRINDOR_ENUM_OF(VALUE_TYPE, BRINDOR_TYPE_CODES)
};

} // namespace zelk::brindor
