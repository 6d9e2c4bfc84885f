/*
 * Implements a log record whose level, message and creation time live in three slots of a generic
 * object. The C++ constructor and the `__init__` method both go through one function that fills
 * the slots, and the accessors read them back with a fallback for a slot that holds no fitting
 * value. Comparison and sameness share one ordering by level and message, and a plain string can
 * be turned into a record and back.
 */
#include "zelk/logging/LogRecord.h"

#include "zelk/classes/describe.h"
#include "zelk/core/UnsupportedConversion.h"
#include "zelk/modules/compare.h"
#include "zelk/modules/identity.h"
#include "zelk/objects/object_value_instance.h"
#include "zelk/types/Importance.h"
#include "zelk/types/Ordering.h"
#include "zelk/types/describe_enum.h"
#include "zelk/values/Integer.h"

#include <chrono>
#include <mutex>

namespace zelk {

using namespace internal;

namespace {

// Whole seconds; the fraction is cut off. The system clock can be set back, so a later record may
// carry an earlier time.
int64_t seconds_since_1970()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

/// Fills the slots of a record. Each is replaced under the record's lock, as readers may look meanwhile, and what it
/// held is released after.
void fill(Any const& record, LogRecord::Level const& level, String const& message)
{
    set_slot_value(record, LogRecord::$_level.index, level);
    set_slot_value(record, LogRecord::$_message.index, message);
    set_slot_value(record, LogRecord::$_time.index, Integer(seconds_since_1970()));
}

// A slot without an Integer counts as level 0.
int64_t level_number(LogRecord const& record)
{
    return Integer::cast(slot_value(record, LogRecord::$_level.index)).unwrap_or(Integer(0)).value();
}

// Orders by level number first and by message only between equal levels: level 1 with "b" comes
// before level 2 with "a". The time takes no part. Anything that is not a record is ordered by
// address, which gives an answer but no meaningful rank.
Ordering compare_with(LogRecord const& self, Any const& other)
{
    if (object_of(self) == object_of(other))
        return Ordering::EQUAL;
    auto const record = LogRecord::cast(other);
    if (!record)
        return Ordering::fromSign(address_order(self, other));
    int64_t const mine = level_number(self);
    int64_t const theirs = level_number(record.unwrap());
    if (mine != theirs)
        return mine < theirs ? Ordering::LESS : Ordering::GREATER;
    return Ordering::fromSign(compare_objects_value(self.message(), record.unwrap().message()));
}

// Two records with equal level and message are the same even if they were created at different
// times.
bool is_same_record(LogRecord const& self, Any const& other)
{
    return compare_with(self, other) == Ordering::EQUAL;
}

void initialize(LogRecord const& self, LogRecord::Level const& level, String const& message)
{
    fill(self, level, message);
}

// Only the message survives the conversion to a string. For other types the refusal is returned as
// a value, not thrown.
Any convert_to(LogRecord const& self, Class_Generic const& type)
{
    if (is_same(type, String::getClass()))
        return self.message();
    return UnsupportedConversion();
}

// A string becomes a record at INFO_LEVEL, stamped with the time of the conversion; other values
// give an empty option.
Option<LogRecord> try_from(Any const& value, Option<Class_Generic> const&)
{
    if (auto const text = String::cast(value))
        return LogRecord(LogRecord::Level::INFO_LEVEL, text.unwrap());
    return {};
}

} // namespace

Class<LogRecord::Level> const& LogRecord::Level::getClass()
{
    return describe_enum<Level>([](auto& type) { type.doc("Logging level enumeration."); });
}

Class<LogRecord> const& LogRecord::getClass()
{
    return describe_once<LogRecord>([](class_builder& type) {
        type.extends<I_Immutable, I_RuntimeOnly>()
            .doc("Single log record to use with the 'Logger' class.")
            .example_cpp("get_logger().log( LogRecord( LogRecord::Level::INFO_LEVEL, \"text\" ) );")
            .example_js_py("zelk.get_logger().log( zelk.LogRecord( zelk.LogRecord.Level.INFO_LEVEL, 'text' ) )")
            .enums_expose<Level>()
            .methods(method(Any::$__compare__, compare_with, "self, other")
                         .doc("Compares a log record with an other object."),
                     method(Any::$__init__, initialize, "self, level, message"),
                     method(Any::$__isSame__, is_same_record, "self, other"),
                     method(Any::$__tryConvertTo__, convert_to, ""),
                     method(Any::$__tryFrom__, try_from, "").defaults(Any()).independent())
            .properties(property($$level, &LogRecord::level)
                            .doc("Level of the record")
                            .example_cpp("LogRecord( LogRecord::Level::INFO_LEVEL, \"test\" ).level();")
                            .example_js_py("zelk.LogRecord( zelk.LogRecord.Level.INFO_LEVEL, 'test' ).level"),
                        property($$message, &LogRecord::message)
                            .importance(Importance::PRIMARY)
                            .doc("Content of the record as string.")
                            .example_cpp("LogRecord( LogRecord::Level::INFO_LEVEL, \"test\" ).message();")
                            .example_js_py("zelk.LogRecord( zelk.LogRecord.Level.INFO_LEVEL, 'test' ).message"),
                        property($$time, &LogRecord::time)
                            .doc("Time of the record's creation.")
                            .example_cpp("LogRecord( LogRecord::Level::INFO_LEVEL, \"test\" ).time();")
                            .example_js_py("zelk.LogRecord( zelk.LogRecord.Level.INFO_LEVEL, 'test' ).time"))
            .fields($_level, $_message, $_time);
    });
}

// The base creates the instance from the class descriptor first, as the slots must exist before
// they can be filled.
LogRecord::LogRecord(Level const& level, String const& message) : Any(unsafe_create_instance(descriptor))
{
    fill(*this, level, message);
}

LogRecord::Level LogRecord::level() const
{
    return Level::fromValue(level_number(*this));
}

// A slot that holds no String reads as an empty message.
String LogRecord::message() const
{
    return String::cast(slot_value(*this, $_message.index)).unwrap_or(String());
}

// Seconds since 1970, or 0 if the slot holds no Integer.
int64_t LogRecord::time() const
{
    return Integer::cast(slot_value(*this, $_time.index)).unwrap_or(Integer(0)).value();
}

} // namespace zelk
