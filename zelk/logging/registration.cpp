/*
 * Hands the record, level and logger classes to the library's class registration, in that order.
 */
#include "zelk/modules/registration.h"

#include "zelk/logging/LogRecord.h"
#include "zelk/logging/Logger.h"

namespace zelk::internal {

void register_logging()
{
    list_core_class<LogRecord>();
    queue_class<LogRecord::Level>();
    list_core_class<Logger>();
}

} // namespace zelk::internal
