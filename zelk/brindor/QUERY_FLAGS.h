#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// What else a command did besides giving its answer; any combination of the bits.
class WSHARED_API QUERY_FLAGS : public enum_handle<QUERY_FLAGS, I_Flags> {
    ZELK_FLAGS(QUERY_FLAGS, NoQueryFlags = 0, SchemaWasModified = 1, DatabaseWasChanged = 2, XMLResult = 4)
};

} // namespace zelk::brindor
