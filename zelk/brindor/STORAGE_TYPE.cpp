/*
 * Describes STORAGE_TYPE as an enum class under brindor; the constants themselves come from
 * ZELK_ENUM in the header.
 */
#include "zelk/brindor/STORAGE_TYPE.h"

#include "zelk/types/describe_enum.h"

namespace zelk::brindor {

Class<STORAGE_TYPE> const& STORAGE_TYPE::getClass()
{
    return describe_enum<STORAGE_TYPE>(
        [](auto& type) { type.parent_module("brindor").doc("Storage types to create database and tables."); });
}

} // namespace zelk::brindor
