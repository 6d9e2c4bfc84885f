#pragma once

#include "zelk/brindor/kernel_enum.h"

namespace zelk::brindor {

/// The type of a value, by the kernel's type code.
class WSHARED_API VALUE_TYPE : public enum_handle<VALUE_TYPE> {
    ZELK_ENUM(VALUE_TYPE, Empty, Enum, Boolean, Byte, Short, UShort, Medium, UMedium, Long, ULong, LLong, ULLong, Float,
              Double, LDouble, Decimal, Date, Time, DateTime, String, VarChar, FixedBinary, VarBinary, BLOB, Text,
              Picture, Sound, Movie, RecID, OID, ObjectPtr, ObjectsPtr, TimeStamp, Enum8, Enum16, Serial32, Serial64,
              Money, Variant, Array, JSON, JSONB, Compound = 99, UserDefined = 100)
};

} // namespace zelk::brindor
