#include "zelk/brindor/xException.h"

#include "zelk/brindor/kernel_conversions.h"

namespace zelk::brindor {

xException::xException(xeb::xException const& exception) : Any(Error(String(exception.get_ErrorString()))) {}

} // namespace zelk::brindor
