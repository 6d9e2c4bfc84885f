#pragma once

#include "XEB/publ/Core/String.h"
#include "XEB/publ/Values/TypeCodes.h"

#include <cstdint>

namespace xeb {

/// The name in a typed literal ("ULONG"), or null when the code has none.
WSHARED_API char const* GetInternalTypeCodeString(uint32_t code);

/// The display name ("Unsigned Long"), or the code's digits when it has none. `locale` is not used.
WSHARED_API String TypeCode2String(uint32_t code, char const* locale = nullptr);

/// The code of exactly this display name, else `TypeCode::kInvalid`. "Compound" is not read back.
WSHARED_API uint32_t String2TypeCode(char16_t const* name, char const* locale = nullptr);

/// The name of a field type ("ULong"), empty when the code has none.
WSHARED_API String Type2String(uint32_t code);

/// The code of a field type's name in any case, else `TypeCode::kEmpty`.
WSHARED_API uint32_t String2Type(String const& name);

/// The affinity of an SQLite column of this declared type: "integer", "text", "blob", "real" or "numeric".
/// The result lives as long as the process.
WSHARED_API String const& GetSqliteAffinityTypeByName(char const* declaredType);

} // namespace xeb
