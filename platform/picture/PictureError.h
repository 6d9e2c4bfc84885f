#pragma once

#include "platform/Export.h"

#include <stdexcept>
#include <string>

namespace platform {

/// What every part of the picture kit throws, apart from `std::bad_alloc`.
class WSHARED_API PictureError : public std::runtime_error {
public:
    enum class Code {
        Damaged = 1,       ///< The data ends early or contradicts itself.
        BadDimensions = 2, ///< A width or height is not positive, or too large.
        EncoderFailed = 3,
        UnknownFormat = 8,
        UnsupportedFormat = 12, ///< A known format, in a variety that the kit has no codec for.
    };

    PictureError(Code code, std::string const& text) : std::runtime_error(text), m_code(code) {}

    Code code() const noexcept { return m_code; }

private:
    Code m_code;
};

} // namespace platform
