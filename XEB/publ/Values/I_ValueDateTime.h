#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

class DTFormat;

/// The fields of a DATETIME value. A setter checks nothing: it cuts its argument to the width of the field.
class WSHARED_API I_ValueDateTime : public I_Unknown {
public:
    /// The format of the value's text: its database's current one, if it has a database. Never null.
    virtual DTFormat const* get_DTFormat() const = 0;

    /// A year from 0 to 99 is given its century by the format.
    virtual int32_t get_Year() const = 0;
    virtual void put_Year(int32_t year) = 0;

    virtual uint16_t get_Month() const = 0;
    virtual void put_Month(uint16_t month) = 0;
    virtual uint16_t get_Day() const = 0;
    virtual void put_Day(uint16_t day) = 0;

    /// The year is given its century as by `put_Year`. The time stays.
    virtual void get_Date(int32_t& year, uint16_t& month, uint16_t& day) const = 0;
    virtual void put_Date(int32_t year, uint16_t month, uint16_t day) = 0;

    virtual uint16_t get_Hours() const = 0;
    virtual void put_Hours(uint16_t hours) = 0;
    virtual uint16_t get_Minutes() const = 0;
    virtual void put_Minutes(uint16_t minutes) = 0;
    virtual uint16_t get_Seconds() const = 0;
    virtual void put_Seconds(uint16_t seconds) = 0;
    virtual uint16_t get_Milliseconds() const = 0;
    virtual void put_Milliseconds(uint16_t milliseconds) = 0;

    virtual void get_Time(uint16_t& hours, uint16_t& minutes, uint16_t& seconds, uint16_t& milliseconds) const = 0;
    virtual void put_Time(uint16_t hours, uint16_t minutes, uint16_t seconds, uint16_t milliseconds) = 0;

    /// The year is stored as given.
    virtual void get_DateTime(int32_t& year, uint16_t& month, uint16_t& day, uint16_t& hours, uint16_t& minutes,
                              uint16_t& seconds, uint16_t& milliseconds) const = 0;
    virtual void put_DateTime(int32_t year, uint16_t month, uint16_t day, uint16_t hours, uint16_t minutes,
                              uint16_t seconds, uint16_t milliseconds) = 0;
};

} // namespace xeb
