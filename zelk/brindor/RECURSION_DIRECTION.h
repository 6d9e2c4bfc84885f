/*
 * Declares an enumeration of two directions and ties it to the kernel's xeb::ERecursionDirection
 * through BRINDOR_KERNEL_ENUM, which names FromChildToParent on both sides.
 */
#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Recursion direction for search operations.
class WSHARED_API RECURSION_DIRECTION : public enum_handle<RECURSION_DIRECTION> {
    ZELK_ENUM(RECURSION_DIRECTION, FromParentToChild, FromChildToParent)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::RECURSION_DIRECTION, xeb::ERecursionDirection, FromChildToParent,
                    kFromChildToParent);
