#pragma once

#include "XEB/publ/Values/I_Value.h"

#include <cstdint>

// Each function wraps a native datum in a new plain value with default parameters and a reference count of 0.

namespace xeb {

WSHARED_API I_Value* toValue_bool(uint32_t value);
WSHARED_API I_Value* toValue_byte(uint8_t value);
WSHARED_API I_Value* toValue_short(int16_t value);
WSHARED_API I_Value* toValue_ushort(uint16_t value);
WSHARED_API I_Value* toValue_medium(int32_t value);
WSHARED_API I_Value* toValue_umedium(uint32_t value);
WSHARED_API I_Value* toValue_long(int32_t value);
WSHARED_API I_Value* toValue_ulong(uint32_t value);
WSHARED_API I_Value* toValue_llong(int64_t value);
WSHARED_API I_Value* toValue_ullong(uint64_t value);
WSHARED_API I_Value* toValue_float(float value);
WSHARED_API I_Value* toValue_double(double value);

/// The fields are not checked. `toValue_datetime` gives a year from 0 to 99 its century; `toValue_date` does not.
WSHARED_API I_Value* toValue_date(int32_t year, uint16_t month, uint16_t day);
WSHARED_API I_Value* toValue_time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds);
WSHARED_API I_Value* toValue_datetime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes,
                                      uint16_t seconds, uint16_t milliseconds);

/// A STRING with room for one character more than `text`, and a TEXT, which is nullable.
WSHARED_API I_Value* toValue_string(String const& text);
WSHARED_API I_Value* toValue_text(String const& text);

} // namespace xeb
