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
WSHARED_API I_Value* CreateValueVariant(bool nullable, void* database = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueArray(bool nullable, void* database = nullptr, void* = nullptr);

/// `maxChars` points to a `uint32_t`: by default 20 for a STRING and 2044 for a VARCHAR. `localizable` is the
/// `I_Localizable` that the value collates and converts by. It must outlive the value.
WSHARED_API I_Value* CreateValueString(bool nullable, void* maxChars = nullptr, void* localizable = nullptr);
WSHARED_API I_Value* CreateValueVarChar(bool nullable, void* maxChars = nullptr, void* localizable = nullptr);

/// These are nullable whatever is asked. `chars` points to the `uint32_t` length of the text to make room for.
WSHARED_API I_Value* CreateValueText(bool nullable, void* chars = nullptr, void* localizable = nullptr);
WSHARED_API I_Value* CreateValueJSON(bool nullable, void* = nullptr, void* localizable = nullptr);

/// `capacity` points to a `uint32_t` count of bytes, by default 20.
WSHARED_API I_Value* CreateValueFixedBinary(bool nullable, void* capacity = nullptr, void* = nullptr);
WSHARED_API I_Value* CreateValueVarBinary(bool nullable, void* capacity = nullptr, void* = nullptr);

/// Nullable whatever is asked, and without a buffer.
WSHARED_API I_Value* CreateValueJSONB(bool nullable, void* = nullptr, void* = nullptr);

} // namespace xeb
