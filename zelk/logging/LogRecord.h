#pragma once

#include "zelk/classes/I_Immutable.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/types/enum_handle.h"
#include "zelk/values/String.h"

namespace zelk {

/// One record of a level, a message and the time of its making, which loggers filter, keep and hand to their
/// handlers. Records compare by level, then by message; a String converts to a record of `INFO_LEVEL`.
class WSHARED_API LogRecord : public virtual I_Immutable, public virtual I_RuntimeOnly {
    ZELK_HANDLE(LogRecord, .shell_fields = 3)

public:
    /// The level of a record. Every integer is one; the named ones are these.
    class WSHARED_API Level : public enum_handle<Level, I_OpenEnum> {
        ZELK_ENUM(Level, DEBUG_LEVEL = 10, INFO_LEVEL = 20, WARNING_LEVEL = 30, ERROR_LEVEL = 40, CRITICAL_LEVEL = 50)
    };

    static inline constinit meta_field<Integer> const $_level{"_level", 0};
    static inline constinit meta_field<String> const $_message{"_message", 1};
    static inline constinit meta_field<Integer> const $_time{"_time", 2};
    static inline constinit meta_property<Integer> const $$level{"level"};
    static inline constinit meta_property<String> const $$message{"message"};
    static inline constinit meta_property<Integer> const $$time{"time"};

    /// A record made now, whose time is the calendar time in whole seconds since 1970.
    LogRecord(Level const& level, String const& message);

    /// The getters give a level of 0, an empty message and a time of 0 for a record whose fields were never set.
    Level level() const;
    String message() const;
    int64_t time() const;
};

} // namespace zelk
