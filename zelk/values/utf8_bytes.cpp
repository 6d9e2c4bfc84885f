/*
 * Converts a text to UTF-8 and turns a failed conversion into an Error.
 */
#include "zelk/values/utf8_bytes.h"

#include "zelk/core/Error.h"
#include "zelk/values/ByteArray.h"
#include "zelk/values/String.h"

namespace zelk::internal {

Result<ByteArray> utf8_bytes_of(String const& text)
{
    ByteArray bytes = text.toUtf8();
    // Valid text that is not empty has at least one byte, so no bytes mean failure here.
    if (bytes.isEmpty() && !text.isEmpty())
        return Error(String("[ByteArray] The text holds a surrogate without its partner, which has no UTF-8 form."));
    return bytes;
}

} // namespace zelk::internal
