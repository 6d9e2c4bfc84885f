#pragma once

#include "XEB/publ/Values/I_ValueDateTime.h"
#include "XEB/publ/Values/Value_Nullable.h"
#include "XEB/publ/Values/Value_Temporal.h"
#include "XEB/publ/Values/WithDateFields.h"
#include "XEB/publ/Values/WithTimeFields.h"

namespace xeb {

/// A DATETIME: one `DateTimeEncoded`.
class WSHARED_API Value_datetime
    : public WithTimeFields<WithDateFields<RefCounted<Value_Temporal<TypeCode::kDateTime>, I_ValueDateTime>>> {
public:
    explicit Value_datetime(DateFormatSource formatSource = {});

    /// The fields are stored as given.
    Value_datetime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes, uint16_t seconds,
                   uint16_t milliseconds, DateFormatSource formatSource = {});

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    DTFormat const* get_DTFormat() const override;
    void put_Date(int32_t year, uint16_t month, uint16_t day) override;
    void get_DateTime(int32_t& year, uint16_t& month, uint16_t& day, uint16_t& hours, uint16_t& minutes,
                      uint16_t& seconds, uint16_t& milliseconds) const override;
    void put_DateTime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes, uint16_t seconds,
                      uint16_t milliseconds) override;

    /// The packed number.
    void put_LLong(int64_t value) override;

    /// The counter runs through the times of its first day; from the last of them on, it counts days.
    void Init() override;
    void Increment() override;
};

using Value_datetime_imp = Value_datetime;
using Value_datetime_null = Value_Nullable<Value_datetime>;

extern template class Value_Nullable<Value_datetime>;

} // namespace xeb
