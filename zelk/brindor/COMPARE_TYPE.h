#pragma once

#include "XEB/publ/Values/TypeCodes.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// How two values are compared: texts by the collation or by their code units.
class WSHARED_API COMPARE_TYPE : public enum_handle<COMPARE_TYPE> {
    ZELK_ENUM(COMPARE_TYPE, NatureCompare, BinaryCompare)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::COMPARE_TYPE, xeb::COMPARE_TYPE, BinaryCompare, BinaryCompare);
