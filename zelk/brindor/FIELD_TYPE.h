#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Types of objects of a KERNEL which the user may develop.
class WSHARED_API FIELD_TYPE : public enum_handle<FIELD_TYPE> {
    BRINDOR_ENUM_OF(FIELD_TYPE, BRINDOR_TYPE_CODES)
};

} // namespace zelk::brindor
