#pragma once

#include "XEB/publ/Values/DateEncodings.h"
#include "platform/Export.h"

namespace xeb {

/// Implements the date operations that `I_ValueDate` and `I_ValueDateTime` have in common, over a `Value_Temporal`.
template <class Base>
class WSHARED_API WithDateFields : public Base {
public:
    using Base::Base;

    int32_t get_Year() const override { return LoadDate().year(); }
    void put_Year(int32_t year) override { StoreDate(this->Format().ExpandYear(year), get_Month(), get_Day()); }
    uint16_t get_Month() const override { return LoadDate().month(); }
    void put_Month(uint16_t month) override { StoreDate(get_Year(), month, get_Day()); }
    uint16_t get_Day() const override { return LoadDate().day(); }
    void put_Day(uint16_t day) override { StoreDate(get_Year(), get_Month(), day); }

    void get_Date(int32_t& year, uint16_t& month, uint16_t& day) const override
    {
        year = get_Year();
        month = get_Month();
        day = get_Day();
    }

protected:
    void StoreDate(int32_t year, uint32_t month, uint32_t day)
    {
        this->StoreMoment(DateEncoded::Pack(year, month, day), this->LoadMoment().time());
    }

    /// 1 January of `year`, which is given its century.
    void StartYear(int32_t year) { StoreDate(this->Format().ExpandYear(year), 1, 1); }

    /// Steps to the next day of a counter, in which every month has 31. False, with no change, after the last.
    bool AdvanceDate()
    {
        constexpr int32_t kLastYear = 9999;
        if (get_Day() < DateEncoded::kMaxDay)
            StoreDate(get_Year(), get_Month(), get_Day() + 1);
        else if (get_Month() < DateEncoded::kMaxMonth)
            StoreDate(get_Year(), get_Month() + 1, 1);
        else if (get_Year() < kLastYear)
            StartYear(get_Year() + 1);
        else
            return false;
        return true;
    }

private:
    DateEncoded LoadDate() const { return this->LoadMoment().date(); }
};

} // namespace xeb
