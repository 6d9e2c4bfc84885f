#pragma once

#include "XEB/publ/Values/I_ValueDate.h"
#include "XEB/publ/Values/Value_Nullable.h"
#include "XEB/publ/Values/Value_Temporal.h"
#include "XEB/publ/Values/WithDateFields.h"

namespace xeb {

/// A DATE: one `DateEncoded`.
class WSHARED_API Value_date : public WithDateFields<RefCounted<Value_Temporal<TypeCode::kDate>, I_ValueDate>> {
public:
    explicit Value_date(DateFormatSource formatSource = {});

    /// The fields are stored as given.
    Value_date(int32_t year, uint16_t month, uint16_t day, DateFormatSource formatSource = {});

    smart_ptr<I_Value> Clone(bool withValue = true) const override;
    DTFormat const* get_DTFormat() const override;
    void put_Date(int32_t year, uint16_t month, uint16_t day) override;

    /// The packed number. `put_ULong` leaves the null state.
    void put_Long(int32_t value) override;
    int32_t get_Long() const override;
    void put_ULong(uint32_t value) override;
    uint32_t get_ULong() const override;

    /// The counter starts on 1 January of year 1, with its century, and starts again after 9999.
    void Init() override;
    void Increment() override;
};

using Value_date_imp = Value_date;
using Value_date_null = Value_Nullable<Value_date>;

extern template class Value_Nullable<Value_date>;

} // namespace xeb
