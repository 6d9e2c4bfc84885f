/*
 * Gives the library plain logging functions that pick a level and pass the message on to
 * internal::log_to_default_logger, directly or through one another.
 */
#include "zelk/logging/log.h"

#include "zelk/core/WarningID.h"
#include "zelk/logging/Logger.h"

#include <cstring>

namespace zelk {

using Level = LogRecord::Level;

void log_critical(String const& message)
{
    internal::log_to_default_logger(Level::CRITICAL_LEVEL, message);
}

void log_error(String const& message)
{
    internal::log_to_default_logger(Level::ERROR_LEVEL, message);
}

void log_info(String const& message)
{
    internal::log_to_default_logger(Level::INFO_LEVEL, message);
}

void log_warning(String const& message)
{
    // The setting is asked at each call, so a change affects later warnings only.
    internal::log_to_default_logger(
        is_warning_enabled(WarningID::WARNING_IS_ERROR) ? Level::ERROR_LEVEL : Level::WARNING_LEVEL, message);
}

void internal::log_assert_error(char const* text)
{
    // strlen needs a terminated text and must not see null.
    log_error(text ? String::fromUtf8(text, std::strlen(text)) : String());
}

void internal::helpers::log_ident_warning(String const& message)
{
    log_warning(message);
}

} // namespace zelk
