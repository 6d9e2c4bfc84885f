#pragma once

#include "zelk/core/Any.h"

#include <cstdio>
#include <initializer_list>
#include <span>

namespace zelk {

class string_builder;

/// Describes any value for a person. A container that holds itself shows "..." there.
WSHARED_API String display(Any const& value);

namespace internal {

/// Without `quoted`, texts lose their quotes and containers the name of their class.
WSHARED_API void append_display_text(string_builder& text, Any const& value, bool quoted);

/// The unquoted texts of the values, with nothing between them.
WSHARED_API String display_values(std::span<Any const> values);

/// Writes the unquoted texts of the values, with nothing between them, and a line feed to `stream`, which it then
/// flushes. A text stops at its first NUL character.
WSHARED_API void print_line(std::FILE* stream, std::span<Any const> values);

/// `print_line` to the standard output.
inline void print_impl(std::initializer_list<Any> values)
{
    print_line(stdout, {values.begin(), values.size()});
}

/// `print_line` to the standard error stream.
inline void print_error_impl(std::initializer_list<Any> values)
{
    print_line(stderr, {values.begin(), values.size()});
}

} // namespace internal
} // namespace zelk
