/*
 * Presents one packed time as four fields, as a signed or unsigned 32-bit number and as a counter.
 * The field work comes from the base `WithTimeFields`, whose `put_Time` the constructor and `Init`
 * call, while the number accessors go straight to the storage.
 */
#include "XEB/publ/Values/Value_time.h"

namespace xeb {

Value_time::Value_time(DateFormatSource formatSource) : WithTimeFields(formatSource) {}

Value_time::Value_time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds,
                       DateFormatSource formatSource)
    : WithTimeFields(formatSource)
{
    put_Time(hours, minutes, seconds, milliseconds);
}

smart_ptr<I_Value> Value_time::Clone(bool withValue) const
{
    return CompleteClone(new Value_time(*this), withValue);
}

DTFormat const* Value_time::get_DTFormat() const
{
    return &Format();
}

void Value_time::put_Long(int32_t value)
{
    // The cast keeps all 32 bits: -1 is passed on as 0xFFFFFFFF.
    Overwrite(static_cast<uint32_t>(value));
}

int32_t Value_time::get_Long() const
{
    return static_cast<int32_t>(Load());
}

void Value_time::put_ULong(uint32_t value)
{
    Store(value);
}

uint32_t Value_time::get_ULong() const
{
    return Load();
}

void Value_time::Init()
{
    put_Time(0, 0, 0, 1);
}

void Value_time::Increment()
{
    // Later seconds begin at millisecond 0; only the restart in `Init` begins at 1, so counting
    // from there never gives the all-zero time.
    if (!AdvanceTime(0))
        Init();
}

template class Value_Nullable<Value_time>;

} // namespace xeb
