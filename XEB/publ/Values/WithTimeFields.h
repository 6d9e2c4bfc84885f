/*
 * Reads and writes the hours, minutes, seconds and milliseconds of a moment that the base class
 * keeps. Each getter loads the moment again and unpacks one field, and every setter ends in
 * `put_Time`, which packs all four and stores them beside the date it has just loaded.
 * `AdvanceTime` builds a counter on these same getters and setters.
 */
#pragma once

#include "XEB/publ/Values/DateEncodings.h"
#include "platform/Export.h"

namespace xeb {

/// Implements the time operations that `I_ValueTime` and `I_ValueDateTime` have in common, over a `Value_Temporal`.
template <class Base>
class WSHARED_API WithTimeFields : public Base {
public:
    using Base::Base;

    uint16_t get_Hours() const override { return LoadTime().hours(); }
    uint16_t get_Minutes() const override { return LoadTime().minutes(); }
    uint16_t get_Seconds() const override { return LoadTime().seconds(); }
    uint16_t get_Milliseconds() const override { return LoadTime().milliseconds(); }

    // The time is stored as one packed value, so a setter for one field reads the other three back
    // and stores all four.
    void put_Hours(uint16_t hours) override { put_Time(hours, get_Minutes(), get_Seconds(), get_Milliseconds()); }
    void put_Minutes(uint16_t minutes) override { put_Time(get_Hours(), minutes, get_Seconds(), get_Milliseconds()); }
    void put_Seconds(uint16_t seconds) override { put_Time(get_Hours(), get_Minutes(), seconds, get_Milliseconds()); }

    void put_Milliseconds(uint16_t milliseconds) override
    {
        put_Time(get_Hours(), get_Minutes(), get_Seconds(), milliseconds);
    }

    void get_Time(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& milliseconds) const override
    {
        hours = get_Hours();
        minutes = get_Minutes();
        seconds = get_Seconds();
        milliseconds = get_Milliseconds();
    }

    void put_Time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds) override
    {
        // The date is loaded and stored again as it was, so that in a value holding both, setting
        // the time keeps the day.
        this->StoreMoment(this->LoadMoment().date(), TimeEncoded::Pack(hours, minutes, seconds, milliseconds));
    }

protected:
    /// Steps to the next millisecond of a counter, in which a second starts at `firstMillisecond`. False, with no
    /// change, after the last.
    bool AdvanceTime(uint16_t firstMillisecond)
    {
        // The first field with room takes the step, and the fields below it restart. With maxima
        // of 999, 59 and 59 and a `firstMillisecond` of 0, 10:59:59.999 fails the first three
        // tests and becomes 11:00:00.000.
        if (get_Milliseconds() < TimeEncoded::kMaxMilliseconds)
            put_Milliseconds(get_Milliseconds() + 1);
        else if (get_Seconds() < TimeEncoded::kMaxSeconds)
            put_Time(get_Hours(), get_Minutes(), get_Seconds() + 1, firstMillisecond);
        else if (get_Minutes() < TimeEncoded::kMaxMinutes)
            put_Time(get_Hours(), get_Minutes() + 1, 0, firstMillisecond);
        else if (get_Hours() < TimeEncoded::kMaxHours)
            put_Time(get_Hours() + 1, 0, 0, firstMillisecond);
        else
            return false;
        return true;
    }

private:
    TimeEncoded LoadTime() const { return this->LoadMoment().time(); }
};

} // namespace xeb
