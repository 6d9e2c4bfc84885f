#pragma once

#include "XEB/publ/Core/ArrayOfStrings.h"
#include "XEB/publ/Interfaces/I_Type_Enumerated.h"

#include <cstdint>

// Making and using the kernel's enumerated types. No `type` may be null. A text names an item by its name or by its
// number in decimal; the empty text and "0" name no item. A returned reference is to the type's own name of the item,
// unless said otherwise.

namespace xeb {

class I_Database;

/// Creates a type whose largest item is `maxItemValue` (255 or 65535) and adds `items` to it. When that fails, the
/// type is dropped again.
WSHARED_API smart_ptr<I_Type_Enumerated> CreateEnumType(smart_ptr<I_Database> const& database, String const& name,
                                                        smart_ptr<ArrayOfStrings> const& items, uint16_t maxItemValue);

/// Throws `xValueError` unless `value` is 0 or an item of `type`.
WSHARED_API void CheckValue(int64_t value, smart_ptr<I_Type_Enumerated> const& type);

/// The number of the item that `text` names. Throws `xValueError` when there is none.
WSHARED_API uint16_t GetEnumValueAsInt(String const& text, smart_ptr<I_Type_Enumerated> const& type);
WSHARED_API uint16_t GetLocaleEnumValueAsInt(String const& locale, String const& text,
                                             smart_ptr<I_Type_Enumerated> const& type);

/// The name of the item that `text` names: `text` itself, unless it is an item's number. Throws `xTypeError` when
/// there is none.
WSHARED_API String const& GetEnumValueAsString(String const& text, smart_ptr<I_Type_Enumerated> const& type);

/// Translates a name from `locale` to the default locale, and back. They throw as `GetEnumValueAsInt`.
WSHARED_API String const& ConvertEnumValueFrom(String const& locale, String const& text,
                                               smart_ptr<I_Type_Enumerated> const& type);
WSHARED_API String const& ConvertEnumValueTo(String const& locale, String const& text,
                                             smart_ptr<I_Type_Enumerated> const& type);

/// The locales of an item list such as ('Red','Green'),'de':('Rot','Gruen'), the default locale "en" first. An empty
/// or malformed list throws `xExternalError` with the byte offset of the fault.
WSHARED_API smart_ptr<ArrayOfStrings> EnumType_GetLocales(String const& itemList);

/// The items that an item list gives for `locale`; none when it has no such section. The list is read no further.
WSHARED_API smart_ptr<ArrayOfStrings> EnumType_GetLocaleItems(String const& itemList, String const& locale);

} // namespace xeb
