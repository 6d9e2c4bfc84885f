/*
 * Declares the handle for cursor directions and ties it to the kernel's `ECursorDirection`.
 */
#pragma once

#include "XEB/publ/Sql/CursorEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Specifies cursor direction.
class WSHARED_API CURSOR_DIRECTION : public enum_handle<CURSOR_DIRECTION> {
    // Numbering starts at 1, so `Random` is 2.
    ZELK_ENUM(CURSOR_DIRECTION, ForwardOnly = 1, Random)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::CURSOR_DIRECTION, xeb::wsql::ECursorDirection, Random, kRandom);
