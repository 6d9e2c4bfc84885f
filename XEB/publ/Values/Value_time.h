#pragma once

#include "XEB/publ/Values/I_ValueTime.h"
#include "XEB/publ/Values/Value_Nullable.h"
#include "XEB/publ/Values/Value_Temporal.h"
#include "XEB/publ/Values/WithTimeFields.h"

namespace xeb {

/// A TIME: one `TimeEncoded`.
class WSHARED_API Value_time : public WithTimeFields<RefCounted<Value_Temporal<TypeCode::kTime>, I_ValueTime>> {
public:
    explicit Value_time(DateFormatSource formatSource = {});

    /// The fields are stored as given.
    Value_time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds,
               DateFormatSource formatSource = {});

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    DTFormat const* get_DTFormat() const override;

    /// The packed number. `put_Long` leaves the null state.
    void put_Long(int32_t value) override;
    int32_t get_Long() const override;
    void put_ULong(uint32_t value) override;
    uint32_t get_ULong() const override;

    /// The counter starts one millisecond after midnight, and starts again after hour 24.
    void Init() override;
    void Increment() override;
};

using Value_time_imp = Value_time;
using Value_time_null = Value_Nullable<Value_time>;

extern template class Value_Nullable<Value_time>;

} // namespace xeb
