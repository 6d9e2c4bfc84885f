#pragma once

#include "zelk/values/String.h"

namespace zelk::internal {

/// The engine of `String::arg`. It asks for a value only when a placeholder names it, and each time that one does.
/// Throws `std::out_of_range`, before asking for any, when a placeholder's number does not fit 32 bits.
WSHARED_API String format_placeholders(String const& pattern, size_t count, function_ref<Any(size_t)> valueAt);
WSHARED_API String format_placeholders(String const& pattern, std::span<Any const> values);

/// The method of `value` under `key`, bound to it, if that is declared to answer a String.
WSHARED_API Option<I_Callable<String>> string_method_of(Any const& value, meta_method<String> const& key);

} // namespace zelk::internal
