/*
 * Declares the handle for cursor locations and ties it to the kernel's `ECursorLocation`.
 */
#pragma once

#include "XEB/publ/Sql/CursorEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Specifies cursor location.
class WSHARED_API CURSOR_LOCATION : public enum_handle<CURSOR_LOCATION> {
    // Numbering starts at 1, so `Server` is 2 and `ServerBulk` 3.
    ZELK_ENUM(CURSOR_LOCATION, Client = 1, Server, ServerBulk)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::CURSOR_LOCATION, xeb::wsql::ECursorLocation, ServerBulk, kServerBulk);
