#pragma once

#include "zelk/core/Any.h"

// Makes and recognises the values of enum classes. Nothing here takes a lock or reports an Error.

namespace zelk {

class I_Enum;
class I_Flags;

namespace internal {

/// The first constant of `type` with that number, or else a new value of the class that has no name.
WSHARED_API Any make_enum_instance(object_value_class& type, int64_t number);
WSHARED_API Any make_enum_instance(Class_Generic const& type, int64_t number);

/// A new instance of a string enum class, with `text` as its value and its label. It is not listed anywhere.
WSHARED_API Any make_string_enum_instance(Class_Generic const& type, String const& text);

/// The constant that the class finds for `text`, or else a new instance.
WSHARED_API Any make_string_enum_item(Class_Generic const& type, String const& text);

/// The constant of `type` with the number that `value` is or stands for, or an empty handle.
WSHARED_API Any enum_cast(Any const& value, Class<I_Enum> const& type);

/// The same, but a number that no constant has gives a new value.
WSHARED_API Any flags_cast(Any const& value, Class<I_Flags> const& type);

/// A new Type that matches the values of `type` alone, and no plain number or text.
WSHARED_API Type enum_type(Class<I_Enum> const& type);

/// Whether `value` itself is a value of the enum class.
bool is_value_of_enum(Any const& value, object_value_class const& type);

/// One step of `enum_cast` or `flags_cast`: nothing is looked through.
Any enum_value_for(Any const& value, object_value_class& type, EnumValues values);

} // namespace internal
} // namespace zelk
