/*
 * Keeps a date as one packed 32-bit number, on which the field setters, the number accessors and
 * the counter work.
 */
#include "XEB/publ/Values/Value_date.h"

namespace xeb {

Value_date::Value_date(DateFormatSource formatSource) : WithDateFields(formatSource) {}

Value_date::Value_date(int32_t year, uint16_t month, uint16_t day, DateFormatSource formatSource)
    : WithDateFields(formatSource)
{
    StoreDate(year, month, day);
}

smart_ptr<I_Value> Value_date::Clone(bool withValue) const
{
    return CompleteClone(new Value_date(*this), withValue);
}

DTFormat const* Value_date::get_DTFormat() const
{
    return &Format();
}

void Value_date::put_Date(int32_t year, uint16_t month, uint16_t day)
{
    StoreDate(year, month, day);
}

void Value_date::put_Long(int32_t value)
{
    Store(value);
}

int32_t Value_date::get_Long() const
{
    return Load();
}

void Value_date::put_ULong(uint32_t value)
{
    // `Overwrite` does not touch the null mark, so a value that was null still is afterwards.
    Overwrite(static_cast<int32_t>(value));
}

uint32_t Value_date::get_ULong() const
{
    return static_cast<uint32_t>(Load());
}

void Value_date::Init()
{
    StartYear(1);
}

void Value_date::Increment()
{
    // A number of 0 is not advanced but replaced by the first date, and a failed advance leads to
    // the same restart.
    if (Load() == 0 || !AdvanceDate())
        Init();
}

template class Value_Nullable<Value_date>;

} // namespace xeb
