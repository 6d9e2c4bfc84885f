#pragma once

#include "XEB/publ/Core/Enums.h"
#include "platform/Export.h"

// The names under which enumerations travel in settings, SQL and logs. Stored text depends on them.

namespace xeb {

/// "true" or "false".
WSHARED_API char const* Bool2String(bool value);

/// The constant name of a value; null for a value that has none.
WSHARED_API char const* ColAttribValue2String(UColAttributeValue value);
WSHARED_API char const* DatabaseMode2String(DbMode value);
WSHARED_API char const* DateFormat2String(EDateFormat value);
WSHARED_API char const* GetClientInfoKindAsString(EWClientHandlerKind value);
WSHARED_API char const* GetWObjectKindAsString(EwObjectKind value);
WSHARED_API char const* LinkKind2String(ELinkKind value);
WSHARED_API char const* OnUpdate2String(EOnUpdate value);
WSHARED_API char const* SP_Language2String(SP_Language value);
WSHARED_API char const* StorageType2String(EStorageType value);
WSHARED_API char const* TableKind2String(ETableKind value);
WSHARED_API char const* TypeCategory2String(TYPE_CATEGORY value);

/// 0 is "Many" and 1 is "One"; any other value gives null.
WSHARED_API char const* LinkType2String(uint16_t value);

/// The value of a name, whatever its case. A null or unknown name gives the enumeration's first value.
WSHARED_API UColAttributeValue String2ColAttribValue(char const* name);
WSHARED_API DbMode String2DatabaseMode(char const* name);
WSHARED_API EDateFormat String2DateFormat(char const* name);
WSHARED_API SP_Language String2SP_Language(char const* name);
WSHARED_API EStorageType String2StorageType(char const* name);
WSHARED_API TYPE_CATEGORY String2TypeCategory(char const* name);

} // namespace xeb
