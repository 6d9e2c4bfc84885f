#pragma once

#include "XEB/publ/Core/String.h"

namespace xeb {

/// Appends the range to `output`, with entities for the quotation mark, "&", "<" and ">" and with "&#xHH;" for the
/// control characters. The byte form writes every byte from 0x7F up as "&#xHH;" too. The range must not lie in
/// `output`.
WSHARED_API void AddXmlEncoding_(char const* begin, char const* end, String& output);
WSHARED_API void AddXmlEncoding_(char16_t const* begin, char16_t const* end, String& output);

/// Appends the range to `output` with those escapes undone. The character in the place of an escape's ";" is not
/// looked at. Any other "&", and an escape that the range cuts short, stay as they are.
WSHARED_API void RemoveXmlEncoding_(char const* begin, char const* end, String& output);
WSHARED_API void RemoveXmlEncoding_(char16_t const* begin, char16_t const* end, String& output);

/// Whether some unit of `text` is not a character of XML 1.0. Every surrogate counts as invalid.
WSHARED_API bool ContainInvalidXMLChar(String const& text);

} // namespace xeb
