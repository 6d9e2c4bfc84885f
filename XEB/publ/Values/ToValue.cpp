#include "XEB/publ/Values/ToValue.h"

#include "XEB/publ/Values/Value_Approximate_Imp.h"
#include "XEB/publ/Values/Value_Numeric.h"
#include "XEB/publ/Values/Value_date.h"
#include "XEB/publ/Values/Value_datetime.h"
#include "XEB/publ/Values/Value_text_null.h"
#include "XEB/publ/Values/Value_time.h"

#include <memory>

namespace xeb {

I_Value* toValue_bool(uint32_t value)
{
    return new Value_Numeric<TypeCode::kBoolean>(value != 0);
}

I_Value* toValue_byte(uint8_t value)
{
    return new Value_Numeric<TypeCode::kByte>(value);
}

I_Value* toValue_short(int16_t value)
{
    return new Value_Numeric<TypeCode::kShort>(value);
}

I_Value* toValue_ushort(uint16_t value)
{
    return new Value_Numeric<TypeCode::kUShort>(value);
}

I_Value* toValue_medium(int32_t value)
{
    return new Value_Numeric<TypeCode::kMedium>(value);
}

I_Value* toValue_umedium(uint32_t value)
{
    return new Value_Numeric<TypeCode::kUMedium>(value);
}

I_Value* toValue_long(int32_t value)
{
    return new Value_Numeric<TypeCode::kLong>(value);
}

I_Value* toValue_ulong(uint32_t value)
{
    return new Value_Numeric<TypeCode::kULong>(value);
}

I_Value* toValue_llong(int64_t value)
{
    return new Value_Numeric<TypeCode::kLLong>(value);
}

I_Value* toValue_ullong(uint64_t value)
{
    return new Value_Numeric<TypeCode::kULLong>(value);
}

I_Value* toValue_float(float value)
{
    auto* const result = new Value_float;
    result->put_Float(value);
    return result;
}

I_Value* toValue_double(double value)
{
    auto* const result = new Value_double;
    result->put_Double(value);
    return result;
}

I_Value* toValue_date(int32_t year, uint16_t month, uint16_t day)
{
    return new Value_date(year, month, day);
}

I_Value* toValue_time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds)
{
    return new Value_time(hours, minutes, seconds, milliseconds);
}

I_Value* toValue_datetime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes,
                          uint16_t seconds, uint16_t milliseconds)
{
    auto* const result = new Value_datetime;
    result->put_Date(year, month, day);
    result->put_Time(hours, minutes, seconds, milliseconds);
    return result;
}

I_Value* toValue_string(String const& text)
{
    auto result = std::make_unique<Value_string>(text.length() + 1);
    result->put_String(text.begin(), text.end());
    return result.release();
}

I_Value* toValue_text(String const& text)
{
    auto result = std::make_unique<Value_text_null>();
    result->put_String(text.begin(), text.end());
    return result.release();
}

} // namespace xeb
