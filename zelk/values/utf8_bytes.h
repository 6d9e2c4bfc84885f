#pragma once

#include "zelk/core/Union.h"

namespace zelk::internal {

/// The text's UTF-8 bytes, as a text becomes bytes when a ByteArray is asked of it. A text that has none, since it
/// holds a surrogate without its partner, gives an Error rather than no bytes, which would pass for an empty text.
WSHARED_API Result<ByteArray> utf8_bytes_of(String const& text);

} // namespace zelk::internal
