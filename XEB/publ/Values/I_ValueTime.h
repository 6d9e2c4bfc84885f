#pragma once

#include "XEB/publ/Core/I_Unknown.h"

#include <cstdint>

namespace xeb {

class DTFormat;

/// The fields of a TIME value. A setter checks nothing: it cuts its argument to the width of the field.
class WSHARED_API I_ValueTime : public I_Unknown {
public:
    /// The format of the value's text: its database's current one, if it has a database. Never null.
    virtual DTFormat const* get_DTFormat() const = 0;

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
};

} // namespace xeb
