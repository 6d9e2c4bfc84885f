#pragma once

#include "zelk/json/JsonValue.h"

#include <string>

namespace zelk::internal {

/// Reads the first JSON value of UTF-8 `text`, which ends at its first zero byte, and ignores what follows it. Commas
/// and colons may be left out or repeated. A fault gives an Error that names it and, mostly, the byte offset where it
/// was noticed: "Unexpected character at 5". A string literal must be UTF-8: other bytes in it are "Invalid string
/// literal" where their sequence starts. Nesting is bounded only by memory; bad input never throws.
WSHARED_API Result<JsonValue> parse_json_text(std::string text);
/// The same for the UTF-8 form of `text`, which is read where it lies, unchanged, when a zero follows it there.
WSHARED_API Result<JsonValue> parse_json_string(String const& text);

} // namespace zelk::internal
