#pragma once

#include "zelk/base/any_vector.h"

#include <string_view>

// The one reader of signature texts, such as "(self: @Self, count: Integer = 1) -> String".

namespace zelk::internal {

inline constexpr size_t TEXT_NOT_FOUND = std::u16string_view::npos;

/// The first `wanted` from `from` on that is outside single quotes and angle brackets, or `TEXT_NOT_FOUND`. An
/// unmatched '>' hides everything after it until a '<' balances it.
WSHARED_API size_t find_top_level(std::u16string_view text, char16_t wanted, size_t from = 0) noexcept;

/// A default value as a signature text writes it: none, true, false, a quoted string, a number in the "C" locale, or
/// else the text itself as a String.
WSHARED_API Any parse_default_value(String const& text);

/// A new Signature, or an Error with the whole text and the last fault. `context`, when given, holds the native types,
/// the result's first, and fills in what the text leaves out.
WSHARED_API Any parse_signature(String const& text, any_vector const* context) noexcept;

} // namespace zelk::internal
