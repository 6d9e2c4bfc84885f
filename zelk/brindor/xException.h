#pragma once

#include "XEB/publ/Core/xException.h"
#include "zelk/core/Error.h"

namespace zelk::brindor {

/// An Error with the text of a foundation exception. Its code and parameters are not kept.
class WSHARED_API xException : public Error {
public:
    explicit xException(xeb::xException const& exception);
};

} // namespace zelk::brindor
