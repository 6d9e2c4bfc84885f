#pragma once

#include "XEB/publ/Core/I_Localizable.h"
#include "XEB/publ/Core/smart_ptr.h"
#include "XEB/publ/Values/I_Value.h"
#include "XEB/publ/Values/ValueCreators.h"

#include <cstdint>

namespace xeb {

class I_Type_Enumerated;

/// The one bit of the factory's flags: it asks for the nullable form.
inline constexpr uint16_t kValueNullable = 1;

/// Gives `code` its creator, unless it has one; tells whether it did. The registry has no lock: every
/// registration must be over before other threads make values.
WSHARED_API bool RegisterValue(uint32_t code, ValueCreator creator);

namespace internal {

/// Registers the kinds of this library. The sibling library calls it as it starts; until then `CreateValue`
/// makes nothing. A second call changes nothing.
WSHARED_API void RegisterStandardValues();

/// A new value with a reference count of 0, or null when `code` has no creator. The parameters go to the
/// creator (see ValueCreators.h).
WSHARED_API I_Value* CreateValue(uint32_t code, uint16_t flags = 0, void* parameter1 = nullptr,
                                 void* parameter2 = nullptr, bool remote = false);

/// `CreateValue` for the text kinds. A null `localizable` means the system's; another must outlive the value.
WSHARED_API I_Value* CreateValue_String(uint16_t flags, int32_t maxChars, smart_ptr<I_Localizable> const& localizable,
                                        bool remote = false);
WSHARED_API I_Value* CreateValue_VarChar(uint16_t flags, int32_t maxChars, smart_ptr<I_Localizable> const& localizable,
                                         bool remote = false);
WSHARED_API I_Value* CreateValue_Text(uint16_t flags, smart_ptr<I_Localizable> const& localizable, bool remote = false);
WSHARED_API I_Value* CreateValue_JSON(uint16_t flags, smart_ptr<I_Localizable> const& localizable, bool remote = false);

/// A new ENUM8 or ENUM16 value of `type`. Throws `xFeatureError` unless the type's largest item is 255 or 65535.
WSHARED_API I_Value* CreateValue_Enum(smart_ptr<I_Type_Enumerated> const& type, uint16_t flags = 0,
                                      bool remote = false);

} // namespace internal
} // namespace xeb
