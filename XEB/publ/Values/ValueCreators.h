#pragma once

#include "platform/Export.h"

#include <cstdint>

namespace xeb {

class I_Value;

/// Makes a value with a reference count of 0. What the two parameters point to depends on the kind; a null one
/// selects the default. A failed allocation throws `std::bad_alloc`.
using ValueCreator = I_Value* (*)(bool nullable, void* parameter1, void* parameter2);

/// The kinds without parameters.
WSHARED_API I_Value* CreateValueBoolean(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueByte(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueShort(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueUShort(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueMedium(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueUMedium(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueLong(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueULong(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueLLong(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueULLong(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueObjectPtr(bool nullable, void* = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueMoney(bool nullable, void* = nullptr, void* = nullptr);

/// What a record holds of a BLOB or a picture: a ULONG that is nullable whatever is asked.
WSHARED_API I_Value* CreateValueBLOB(bool nullable, void* = nullptr, void* = nullptr);

/// `precision` and `scale` point to `uint16_t`.
WSHARED_API I_Value* CreateValueFloat(bool nullable, void* precision = nullptr, void* scale = nullptr);
WSHARED_API I_Value* CreateValueDouble(bool nullable, void* precision = nullptr, void* scale = nullptr);

/// `database` is the `I_Database` whose format the value follows. It must outlive the value.
WSHARED_API I_Value* CreateValueDate(bool nullable, void* database = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueTime(bool nullable, void* database = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueDateTime(bool nullable, void* database = nullptr, void* = nullptr);

} // namespace xeb
