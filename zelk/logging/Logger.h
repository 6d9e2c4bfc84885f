#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/classes/I_HasName.h"
#include "zelk/classes/I_RuntimeOnly.h"
#include "zelk/collections/List.h"
#include "zelk/logging/LogRecord.h"
#include "zelk/types/CallableWith.h"

namespace zelk {

/// A named receiver of log records. Each record passes the filters in turn (the first that does not answer true drops
/// it), is kept in the record list and is handed to each handler. The logger writes nothing itself.
///
/// Filters and handlers run with no lock held, so they may log, add and remove filters and handlers, and read the
/// records. Above 32,768 kept records, the 8,192 newest are dropped before the next one is kept.
class WSHARED_API Logger : public virtual I_HasName, public virtual I_RuntimeOnly {
    ZELK_HANDLE(Logger, .shell_fields = 4)

    static inline constinit meta_field<Any> const $_entries{"_entries", 0};
    static inline constinit meta_field<Any> const $_filters{"_filters", 1};
    static inline constinit meta_field<Any> const $_handlers{"_handlers", 2};
    static inline constinit meta_field<String> const $_name{"_name", 3};
    static inline constinit meta_property<List_Generic> const $$records{"records"};
    static inline constinit meta_property<List_Generic> const $$filters{"filters"};
    static inline constinit meta_property<List_Generic> const $$handlers{"handlers"};
    static inline constinit meta_method<None> const $addFilter{"addFilter"};
    static inline constinit meta_method<None> const $addHandler{"addHandler"};
    static inline constinit meta_method<None> const $debug{"debug"};
    static inline constinit meta_method<None> const $info{"info"};
    static inline constinit meta_method<None> const $warning{"warning"};
    static inline constinit meta_method<None> const $error{"error"};
    static inline constinit meta_method<None> const $critical{"critical"};
    static inline constinit meta_method<None> const $log{"log"};
    static inline constinit meta_method<Boolean> const $removeFilter{"removeFilter"};
    static inline constinit meta_method<Boolean> const $removeHandler{"removeHandler"};

    /// A new logger, which the registry of `get_logger` does not know.
    explicit Logger(String const& name);

    String name() const;
    /// The lists themselves: what is done through them is done to the logger.
    List<LogRecord> records() const;
    List<I_Callable<Boolean>> filters() const;
    List<I_Callable<None>> handlers() const;

    /// Adds a callable that takes a record and answers whether to keep it, unless an equal one is there.
    void addFilter(CallableWith<Boolean(LogRecord)> const& filter) const;
    /// Adds a callable that takes each kept record, unless an equal one is there.
    void addHandler(CallableWith<None(LogRecord)> const& handler) const;
    /// Whether an equal filter was there and is removed.
    bool removeFilter(I_Callable<Boolean> const& filter) const;
    bool removeHandler(I_Callable<None> const& handler) const;

    /// Calls the logger's method "log", so that a class derived from Logger may redefine it.
    void log(LogRecord const& record) const;
    void debug(String const& message) const;
    void info(String const& message) const;
    void warning(String const& message) const;
    void error(String const& message) const;
    void critical(String const& message) const;

    /// The one filter that drops the records of ERROR_LEVEL and CRITICAL_LEVEL.
    static CallableWith<Boolean(LogRecord)> const& filterExceptErrors();
    /// A new filter that passes the records of `level` only.
    static CallableWith<Boolean(LogRecord)> filterExceptLevel(LogRecord::Level const& level);
};

namespace internal {

/// While one lives, the ERROR and CRITICAL records that this thread sends to the default logger are dropped, until the
/// outermost one ends. Other threads, other levels, other loggers and the logger's filters are not touched.
class WSHARED_API default_errors_dropped {
public:
    default_errors_dropped() noexcept;
    default_errors_dropped(default_errors_dropped const&) = delete;
    ~default_errors_dropped();
};

/// Logs the message at `level` to the default logger. The logging functions of "zelk/logging/log.h" come here, and so
/// does the rest of the library while it starts. Before the default logger is made, making it could describe a class
/// that this thread is describing: the record then waits until the thread has described what it is describing, and
/// while the thread makes the default logger itself, the message goes straight to the console.
WSHARED_API void log_to_default_logger(LogRecord::Level::Value level, String const& message);

} // namespace internal

/// The logger of that name, made on the first request and kept for the life of the process. The empty name gives the
/// default logger, which writes the messages of INFO and WARNING records to standard output and those of ERROR and
/// CRITICAL records to standard error.
WSHARED_API Logger get_logger(String const& name = String());

} // namespace zelk
