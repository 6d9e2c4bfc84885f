#pragma once

#include "platform/Export.h"

// How the library reports what it cannot return: to the default logger (`get_logger` of the empty name), whose console
// handler writes the message alone, INFO and WARNING to standard output and ERROR and CRITICAL to standard error.

namespace zelk {

class String;

WSHARED_API void log_critical(String const& message);
WSHARED_API void log_error(String const& message);
WSHARED_API void log_info(String const& message);
/// With `WarningID::WARNING_IS_ERROR` on, the warning is logged as an error.
WSHARED_API void log_warning(String const& message);

namespace internal {

/// Logs a broken expectation as an error; a null text logs an empty one.
WSHARED_API void log_assert_error(char const* text);

namespace helpers {

/// Logs a warning of a class or member builder.
WSHARED_API void log_ident_warning(String const& message);

} // namespace helpers
} // namespace internal
} // namespace zelk
