#pragma once

#include "platform/Export.h"

#include <array>
#include <limits>
#include <string_view>

namespace zelk::internal {

/// Room for the text of any finite double, as `float_text` writes it.
struct float_text_buffer {
    static constexpr int DECIMALS = 6;
    std::array<char, sizeof("-.") + std::numeric_limits<double>::max_exponent10 + 1 + DECIMALS> chars;
};

/// The text of a finite `value` as "%f" writes it, with six decimals rounded half to even, but without the zeros at
/// its end, without a point at its end, and without the "0" before the point of a positive fraction: 0.5 gives ".5",
/// -0.25 gives "-0.25", 2.0 gives "2" and -1e-7 gives "-0". It lies in `buffer`. It depends on no locale.
WSHARED_API std::string_view float_text(double value, float_text_buffer& buffer) noexcept;

} // namespace zelk::internal
