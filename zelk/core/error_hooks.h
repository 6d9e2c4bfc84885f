#pragma once

#include "zelk/core/Any.h"
#include "zelk/objects/type_descriptor.h"

#include <exception>

// The two process-wide hooks around Errors: the translators of exceptions and the error handler.

namespace zelk::internal {

/// Rethrows `exception` inside the registered translators. It returns if that is empty or a translator swallows it.
void rethrow_through_translators(std::exception_ptr const& exception);

/// A new instance of the error class of `handle` whose fields hold their first values, as a call of the class gives
/// them; neither "__init__" nor the error handler runs.
Any create_error_instance(type_descriptor const& handle);

/// Hands a new Error to the error handler, unless this thread is inside the handler.
void report_new_error(Any const& error);

} // namespace zelk::internal
