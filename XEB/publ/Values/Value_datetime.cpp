/*
 * Combines a packed date and a packed time of day in one number. Reading takes the two parts
 * through the date and time getters, while `put_DateTime` packs both first and stores them in one
 * step. The counter moves the date only when the time cannot go on.
 */
#include "XEB/publ/Values/Value_datetime.h"

namespace xeb {

Value_datetime::Value_datetime(DateFormatSource formatSource) : WithTimeFields(formatSource) {}

Value_datetime::Value_datetime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes,
                               uint16_t seconds, uint16_t milliseconds, DateFormatSource formatSource)
    : WithTimeFields(formatSource)
{
    put_DateTime(year, month, day, hours, minutes, seconds, milliseconds);
}

smart_ptr<I_Value> Value_datetime::Clone(bool withValue) const
{
    return CompleteClone(new Value_datetime(*this), withValue);
}

DTFormat const* Value_datetime::get_DTFormat() const
{
    return &Format();
}

void Value_datetime::put_Date(int32_t year, uint16_t month, uint16_t day)
{
    // The format may change the year here; `put_DateTime`, and with it the constructor, packs the
    // year as given.
    StoreDate(Format().ExpandYear(year), month, day);
}

void Value_datetime::get_DateTime(int32_t& year, uint16_t& month, uint16_t& day, uint16_t& hours, uint16_t& minutes,
                                  uint16_t& seconds, uint16_t& milliseconds) const
{
    get_Date(year, month, day);
    get_Time(hours, minutes, seconds, milliseconds);
}

void Value_datetime::put_DateTime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes,
                                  uint16_t seconds, uint16_t milliseconds)
{
    StoreMoment(DateEncoded::Pack(year, month, day), TimeEncoded::Pack(hours, minutes, seconds, milliseconds));
}

void Value_datetime::put_LLong(int64_t value)
{
    Store(value);
}

void Value_datetime::Init()
{
    StartYear(1);
    // The counter starts one millisecond after midnight.
    put_Time(0, 0, 0, 1);
}

void Value_datetime::Increment()
{
    // The order matters: `AdvanceDate` runs only after `AdvanceTime` has failed, and the restart
    // comes when both have failed or the number is 0.
    if (Load() == 0 || (!AdvanceTime(1) && !AdvanceDate()))
        Init();
}

template class Value_Nullable<Value_datetime>;

} // namespace xeb
