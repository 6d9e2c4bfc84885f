/*
 * Makes Errors from foundation exceptions by copying their text.
 */
#include "zelk/brindor/xException.h"

#include "zelk/brindor/kernel_conversions.h"

namespace zelk::brindor {

xException::xException(xeb::xException const& exception) : Any(Error(String(exception.get_ErrorString()))) {}

Error binding::error_of(xeb::xException const& exception) noexcept
{
    try {
        // Making the text may throw, and an exception that left this noexcept function would end
        // the program.
        return xException(exception);
    } catch (...) {
        return Error::fromCurrentException();
    }
}

} // namespace zelk::brindor
