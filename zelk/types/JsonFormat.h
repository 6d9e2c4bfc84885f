#pragma once

#include "zelk/types/enum_handle.h"

namespace zelk {

/// The options of the JSON writer.
class WSHARED_API JsonFormat : public enum_handle<JsonFormat, I_Flags> {
    ZELK_FLAGS(JsonFormat, NONE = 0, COMPACT = 1, SORT_KEYS = 2, SORT_KEYS_NATURAL = 4)
};

} // namespace zelk
