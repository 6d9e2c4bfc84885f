/*
 * Builds the readable text of an error from its code in hexadecimal and those parameters that say
 * something.
 */
#include "kernel/text/ErrorMessage.h"

#include "XEB/publ/Core/xException.h"

#include <span>

namespace kernel {

xeb::String FormatErrorMessage(uint32_t code, char16_t const* const* params)
{
    xeb::String message = u"Error 0x" + xeb::String().setLLongAsHex(code);
    char16_t const* separator = u": ";
    for (std::u16string_view const param : std::span(params, xeb::xException::kParamCount)) {
        // The exchange yields the colon once and semicolons afterwards, so skipped parameters
        // leave no stray separator.
        if (!param.empty() && param != xeb::xException::kUnknownText)
            message << std::exchange(separator, u"; ") << param.data();
    }
    return message;
}

} // namespace kernel
