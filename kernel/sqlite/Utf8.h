#pragma once

#include "XEB/publ/Core/String.h"

#include <string>
#include <string_view>

// SQLite is spoken to in UTF-8: its UTF-16 calls would take a leading U+FEFF for a byte-order mark and drop it.

namespace kernel::sqlite {

/// Replaces the content of `target`, whose room is reused. Throws `xValueError` for half a surrogate pair.
void ToUtf8(std::u16string_view text, std::string& target);
std::string ToUtf8(xeb::String const& text);

/// Replaces the content of `target`. Bytes that are not UTF-8 become U+FFFD.
void ToUtf16(std::string_view text, std::u16string& target);

bool IsUtf8(std::string_view bytes);

/// Makes `target` equal to `text`, and leaves it untouched when it is: a caller may be reading it.
void Keep(xeb::String& target, std::string_view text);

} // namespace kernel::sqlite
