#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Type that specify format DateTime for database.
class WSHARED_API DATE_FORMAT : public enum_handle<DATE_FORMAT> {
    ZELK_ENUM(DATE_FORMAT, MDY, DMY, YMD, MYD, DYM, YDM)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::DATE_FORMAT, xeb::EDateFormat, YDM, kYDM);
