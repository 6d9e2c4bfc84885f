#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The following constants can be used in CreateKeyValue() methods, Set/Get/Clear Flags() methods.
class WSHARED_API KEYVALUE_ATTRIBUTES : public enum_handle<KEYVALUE_ATTRIBUTES, I_Flags> {
    ZELK_FLAGS(KEYVALUE_ATTRIBUTES, None = 0, Compressed = 2, Temporary = 4, RAM = 8)
};

} // namespace zelk::brindor
