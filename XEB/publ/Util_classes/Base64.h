#pragma once

#include "XEB/publ/Core/String.h"

#include <cstdint>
#include <string>

namespace xeb {

/// Padded base64 in the standard alphabet; empty for null. With `lineBreaks`, CR LF follows every
/// full line of 76 characters, the last one too.
WSHARED_API String DataToBase64(void const* data, uint32_t length, bool lineBreaks = false);
WSHARED_API std::string DataToBase64AsStdString(void const* data, uint32_t length, bool lineBreaks = false);

/// The decoded bytes, one to a code unit; empty when `text` is not base64. White space is skipped.
WSHARED_API String DataFromBase64(String const& text);

} // namespace xeb
