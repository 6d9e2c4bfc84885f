#pragma once

#include "XEB/publ/Core/xException.h"
#include "zelk/core/Error.h"

namespace zelk::brindor {

/// An Error with the text of a foundation exception. Its code and parameters are not kept.
class WSHARED_API xException : public Error {
public:
    explicit xException(xeb::xException const& exception);
};

namespace binding {

/// The xException Error of `exception`, or, should making it fail, the Error of that failure.
WSHARED_API Error error_of(xeb::xException const& exception) noexcept;

/// What `body` answers, or the Error of a foundation exception that it throws. Other exceptions pass.
template <class Body>
auto answering_kernel_errors(Body&& body) -> decltype(body())
{
    try {
        return body();
    } catch (xeb::xException const& exception) {
        return error_of(exception);
    }
}

} // namespace binding
} // namespace zelk::brindor
