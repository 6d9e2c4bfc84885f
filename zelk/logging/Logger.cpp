/*
 * Builds log records, runs them through a logger's filters, record list and handlers, and keeps
 * the process-wide table of named loggers. Shortcuts such as info make a record and pass it to
 * log, which calls the method "log" by name; unless a derived class redefines it, that lands in
 * dispatch. The library's own messages enter through log_to_default_logger, which must also work
 * before the default logger exists and while it is being made. The state shared between threads is
 * the registry behind its spinlock and an atomic pointer to the default logger, while two
 * thread-local marks steer the calling thread alone.
 */
#include "zelk/logging/Logger.h"

#include "zelk/base/when_settled.h"
#include "zelk/classes/describe.h"
#include "zelk/core/spinlock.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/display.h"
#include "zelk/modules/method_access.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/objects/object_value_list.h"
#include "zelk/types/Type.h"
#include "zelk/values/Boolean.h"
#include "zelk/values/Integer.h"

#include <atomic>
#include <mutex>
#include <string>
#include <unordered_map>

namespace zelk {

using namespace internal;

namespace {

constexpr size_t MOST_RECORDS = 32'768;
// Dropping a quarter at once keeps trimming rare: after one trim, a logger fed by one thread takes
// 8,191 more records before the next one trims again.
constexpr size_t DROPPED_RECORDS = 8'192;

/// The default logger, once the registry is made.
std::atomic<Logger const*> g_defaultLogger{nullptr};
/// How many `default_errors_dropped` this thread has.
thread_local int t_errorsDropped = 0;
/// Whether this thread is making the registry, which can log.
constinit thread_local bool t_makingRegistry = false;

// Matches the two named levels exactly and is no threshold: 40 and 50 answer true, 45 and 60
// answer false.
bool is_error_level(LogRecord const& record)
{
    int64_t const level = record.level().value();
    return level == LogRecord::Level::ERROR_LEVEL || level == LogRecord::Level::CRITICAL_LEVEL;
}

/// Gives a logger its lists and name. Each slot is replaced under the logger's lock, as readers may look meanwhile.
void fill(Any const& logger, String const& name)
{
    set_slot_value(logger, Logger::$_entries.index, make_list_of({}, LogRecord::getType()));
    set_slot_value(logger, Logger::$_filters.index, make_list_of({}, I_Callable<Boolean>::getType()));
    set_slot_value(logger, Logger::$_handlers.index, make_list_of({}, I_Callable<None>::getType()));
    set_slot_value(logger, Logger::$_name.index, name);
}

/// The logger's method "log": filters, keeps and hands on the record.
void dispatch(Logger const& self, LogRecord const& record)
{
    // The lists are taken once, so this call goes on with them even if fill puts new ones into the
    // slots meanwhile.
    Any const entries = slot_value(self, Logger::$_entries.index);
    Any const filters = slot_value(self, Logger::$_filters.index);
    Any const handlers = slot_value(self, Logger::$_handlers.index);
    // Comes before all else, so a dropped record reaches neither filters, list nor handlers.
    // Loggers are compared by the object behind the handle, since get_logger returns another
    // handle to the same logger.
    if (t_errorsDropped > 0 && is_error_level(record))
        if (Logger const* console = g_defaultLogger.load(std::memory_order_acquire);
            console && object_of(self) == object_of(*console))
            return;
    // The loop runs over a copy, so a filter may change the list while it runs. An answer that is
    // no Boolean counts as false and drops the record; with no filters, every record passes.
    if (auto const* list = object_if<object_value_list>(filters))
        for (Any const& filter : list->copy_items_unsafe())
            if (!Boolean::cast(call_with(filter, record)).unwrap_or(false).value())
                return;
    if (auto* list = object_if<object_value_list>(entries)) {
        // The trim comes before the append, so the list may reach 32,769. The next record then
        // finds 32,769 > 32,768, shrinks the list to 24,577 and makes it 24,578.
        if (size_t const length = list->length(); length > MOST_RECORDS)
            list->shrink(length - DROPPED_RECORDS);
        // Kept before the handlers run, so a handler that reads the records finds this one among
        // them.
        list->append(record);
    }
    // Again a copy: a handler added by a handler gets its first call with a later record.
    if (auto const* list = object_if<object_value_list>(handlers))
        for (Any const& handler : list->copy_items_unsafe())
            call_with(handler, record);
}

// Running this again on a logger puts new empty lists in its slots; a list that a caller got from
// a getter before is then no longer the logger's.
void initialize(Logger const& self, String const& name)
{
    fill(self, name);
}

bool keeps_unless_error(LogRecord const& record)
{
    return !is_error_level(record);
}

/// Writes the message alone: INFO and WARNING to standard output, ERROR and CRITICAL to standard error, DEBUG nowhere.
void write_message(int64_t level, String const& message)
{
    // Levels are open integers, so one without a case here, such as 25, writes nothing, just as
    // DEBUG does.
    switch (level) {
    case LogRecord::Level::INFO_LEVEL:
    case LogRecord::Level::WARNING_LEVEL: print_impl({message}); break;
    case LogRecord::Level::ERROR_LEVEL:
    case LogRecord::Level::CRITICAL_LEVEL: print_error_impl({message}); break;
    default: break;
    }
}

void write_to_console(LogRecord const& record)
{
    write_message(record.level().value(), record.message());
}

void log_to_default(LogRecord const& record)
{
    get_logger().log(record);
}

// The shortcut is a template argument, so each instance is a plain function of the message alone,
// as the independent methods below need.
template <void (Logger::*Shortcut)(String const&) const>
void to_default(String const& message)
{
    (get_logger().*Shortcut)(message);
}

} // namespace

Class<Logger> const& Logger::getClass()
{
    // Each logging name is registered twice, once with self and once as an independent method on
    // the default logger. The method "log" must be bound to dispatch and not to Logger::log, which
    // calls the method "log" and would call itself without end.
    return describe_once<Logger>([](class_builder& type) {
        type.extends<I_HasName, I_RuntimeOnly>()
            .doc("A Logger object is used to log messages for a specific system or application component.")
            .example_cpp("get_logger().unwrap().records();")
            .example_js_py("zelk.get_logger().records")
            .methods(method(Any::$__init__, initialize, "self, name"),
                     method($addFilter, &Logger::addFilter, "self, filter").doc("Adds a filter."),
                     method($addHandler, &Logger::addHandler, "self, handler").doc("Adds a handler to process logs."),
                     method($critical, &Logger::critical, "self, message").doc("Log a critical message."),
                     method($critical, to_default<&Logger::critical>, "message")
                         .independent()
                         .doc("Log a critical message to default logger."),
                     method($debug, &Logger::debug, "self, message").doc("Log a debug message."),
                     method($debug, to_default<&Logger::debug>, "message")
                         .independent()
                         .doc("Log a debug message to default logger."),
                     method($error, &Logger::error, "self, message").doc("Log an error message."),
                     method($error, to_default<&Logger::error>, "message")
                         .independent()
                         .doc("Log an error message to default logger."),
                     method($info, &Logger::info, "self, message").doc("Log an info message."),
                     method($info, to_default<&Logger::info>, "message")
                         .independent()
                         .doc("Log an info message to default logger."),
                     method($log, dispatch, "self, record").doc("Log a message to registered handlers."),
                     method($log, log_to_default, "record")
                         .independent()
                         .doc("Log a message to registered handlers of default logger."),
                     method($removeFilter, &Logger::removeFilter, "self, filter").doc("Removes a filter."),
                     method($removeHandler, &Logger::removeHandler, "self, handler").doc("Removes a handler."),
                     method($warning, &Logger::warning, "self, message").doc("Log a warning message."),
                     method($warning, to_default<&Logger::warning>, "message")
                         .independent()
                         .doc("Log a warning message to default logger."))
            .override_properties<I_HasName>(property(I_HasName::$$name, &Logger::name).doc("Name of the logger."))
            .properties(property($$filters, &Logger::filters).doc("Direct reference to filters."),
                        property($$handlers, &Logger::handlers).doc("Direct reference to handlers."),
                        property($$records, &Logger::records).doc("Direct reference to collected log entries."))
            .fields($_entries, $_filters, $_handlers, $_name);
    });
}

Logger::Logger(String const& name) : Any(unsafe_create_instance(descriptor))
{
    fill(*this, name);
}

String Logger::name() const
{
    return String::cast(slot_value(*this, $_name.index)).unwrap_or(String());
}

List<LogRecord> Logger::records() const
{
    // The cast checks nothing and relies on fill having stored a list of this element type. The
    // same holds for filters and handlers, whose callers here test object_of first, as a slot may
    // hold no list.
    return unchecked_cast<List<LogRecord>>(slot_value(*this, $_entries.index));
}

List<I_Callable<Boolean>> Logger::filters() const
{
    return unchecked_cast<List<I_Callable<Boolean>>>(slot_value(*this, $_filters.index));
}

List<I_Callable<None>> Logger::handlers() const
{
    return unchecked_cast<List<I_Callable<None>>>(slot_value(*this, $_handlers.index));
}

void Logger::addFilter(CallableWith<Boolean(LogRecord)> const& filter) const
{
    // Goes through the list in the slot, so later records meet the filter, while a dispatch that
    // has already copied the list does not.
    if (List_Generic const list = filters(); object_of(list) && !list.contains(filter))
        list.append(filter);
}

void Logger::addHandler(CallableWith<None(LogRecord)> const& handler) const
{
    if (List_Generic const list = handlers(); object_of(list) && !list.contains(handler))
        list.append(handler);
}

bool Logger::removeFilter(I_Callable<Boolean> const& filter) const
{
    List_Generic const list = filters();
    // A removal that fails is reported as false, like a filter that was not there.
    return object_of(list) && list.removeOne(filter).unwrap_or(false).value();
}

bool Logger::removeHandler(I_Callable<None> const& handler) const
{
    List_Generic const list = handlers();
    return object_of(list) && list.removeOne(handler).unwrap_or(false).value();
}

void Logger::log(LogRecord const& record) const
{
    // The five shortcuts all come through here, so a redefined "log" sees their records too.
    call_method(*this, $log, record);
}

void Logger::debug(String const& message) const
{
    log(LogRecord(LogRecord::Level::DEBUG_LEVEL, message));
}

void Logger::info(String const& message) const
{
    log(LogRecord(LogRecord::Level::INFO_LEVEL, message));
}

void Logger::warning(String const& message) const
{
    log(LogRecord(LogRecord::Level::WARNING_LEVEL, message));
}

void Logger::error(String const& message) const
{
    log(LogRecord(LogRecord::Level::ERROR_LEVEL, message));
}

void Logger::critical(String const& message) const
{
    log(LogRecord(LogRecord::Level::CRITICAL_LEVEL, message));
}

CallableWith<Boolean(LogRecord)> const& Logger::filterExceptErrors()
{
    // One object for all callers lets addFilter recognise it as already there and removeFilter
    // find it. It is never deleted, so the reference stays valid until the process ends.
    static auto const* const filter = new CallableWith<Boolean(LogRecord)>(keeps_unless_error);
    return *filter;
}

CallableWith<Boolean(LogRecord)> Logger::filterExceptLevel(LogRecord::Level const& level)
{
    // The level is captured by value, as the filter outlives the caller's reference. Only an equal
    // level passes: with 30, a record of 40 is dropped.
    return CallableWith<Boolean(LogRecord)>(
        [level](LogRecord const& record) { return compare_objects_value(record.level(), level) == ORDER_EQUAL; });
}

Logger get_logger(String const& name)
{
    struct registry {
        spinlock lock;
        std::unordered_map<std::string, Logger> loggers;
    };
    // Neither class may be described under the lock: describing one may log.
    [[maybe_unused]] auto const& loggers = Logger::getClass();
    [[maybe_unused]] auto const& records = LogRecord::getClass();
    // The language runs this once and makes other threads wait for it. Entering it again from the
    // same thread is undefined, so log_to_default_logger looks at t_makingRegistry before it calls
    // get_logger.
    static auto* const made = [] {
        t_makingRegistry = true;
        // Clears the mark on an exception too; the next call of get_logger then tries the making
        // again.
        struct unmark {
            ~unmark() { t_makingRegistry = false; }
        } const unmarking;
        auto* fresh = new registry;
        // Never deleted, so the pointer in g_defaultLogger stays good for threads that log while
        // the process ends.
        auto const* console = new Logger(String(""));
        console->addHandler(CallableWith<None(LogRecord)>(write_to_console));
        fresh->loggers.emplace(std::string(), *console);
        // Stored last, so whoever loads the pointer finds a logger that already has its console
        // handler. The release pairs with the acquire loads in dispatch and log_to_default_logger.
        g_defaultLogger.store(console, std::memory_order_release);
        return fresh;
    }();
    std::string const key = name.toStdString();
    {
        std::lock_guard const lock(made->lock);
        if (auto const found = made->loggers.find(key); found != made->loggers.end())
            return found->second;
    }
    // Made with the lock released, so nothing that the making calls can meet the spinlock held by
    // its own thread.
    Logger const fresh(name);
    std::lock_guard const lock(made->lock);
    // Another thread may have entered the same name since the search. try_emplace then leaves that
    // entry alone, both callers get the same logger, and the spare one goes after the lock is
    // released.
    return made->loggers.try_emplace(key, fresh).first->second;
}

void internal::log_to_default_logger(LogRecord::Level::Value level, String const& message)
{
    if (Logger const* console = g_defaultLogger.load(std::memory_order_acquire)) [[likely]] {
        console->log(LogRecord(level, message));
        return;
    }
    // The registry is half made on this thread, so no logger can be asked: the message is written
    // without a record, a filter or a handler.
    if (t_makingRegistry) {
        write_message(level, message);
        return;
    }
    // Level and message are captured by value because the call may run after this function has
    // returned. Its get_logger makes the registry if nothing has done so by then.
    when_settled([level, message] { get_logger().log(LogRecord(level, message)); });
}

internal::default_errors_dropped::default_errors_dropped() noexcept
{
    // A count and not a flag, so these objects nest: when the inner of two ends, 2 becomes 1 and
    // errors stay dropped. The count is the thread's own, so each object must end on the thread
    // that made it.
    ++t_errorsDropped;
}

internal::default_errors_dropped::~default_errors_dropped()
{
    --t_errorsDropped;
}

} // namespace zelk
