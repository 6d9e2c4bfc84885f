#pragma once

#include "XEB/publ/Interfaces/KernelEnums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Kind of a KeyValue object.
class WSHARED_API KEYVALUE_KIND : public enum_handle<KEYVALUE_KIND> {
    ZELK_ENUM(KEYVALUE_KIND, Unknown, Default, WithKey, ForTables, ForTable, ForLink)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::KEYVALUE_KIND, xeb::EKeyValueKind, ForLink, kForLink);
