#pragma once

#include "XEB/publ/Core/Enums.h"
#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// Storage types to create database and tables.
class WSHARED_API STORAGE_TYPE : public enum_handle<STORAGE_TYPE> {
    ZELK_ENUM(STORAGE_TYPE, Default, Disk, RAM)
};

} // namespace zelk::brindor

BRINDOR_KERNEL_ENUM(zelk::brindor::STORAGE_TYPE, xeb::EStorageType, RAM, kStorage_RAM);
