#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// XML or SQL.
class WSHARED_API DUMP_TYPE : public enum_handle<DUMP_TYPE> {
    ZELK_ENUM(DUMP_TYPE, SQL = 1, XML)
};

} // namespace zelk::brindor
