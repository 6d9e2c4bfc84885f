#pragma once

#include "zelk/types/enum_handle.h"

namespace zelk {

/// Where the left side of a comparison stands against the right.
class WSHARED_API Ordering : public enum_handle<Ordering> {
    ZELK_ENUM(Ordering, LESS = -1, EQUAL = 0, GREATER = 1, UNORDERED = 2)

    /// LESS for any negative number, GREATER for any positive one.
    static Ordering fromSign(int64_t number);
};

} // namespace zelk
