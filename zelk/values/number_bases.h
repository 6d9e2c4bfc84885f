#pragma once

namespace zelk::internal {

inline constexpr int DECIMAL_BASE = 10;
inline constexpr int HEXADECIMAL_BASE = 16;

/// Whether the digits and the letters suffice to write numbers in `base`.
constexpr bool is_number_base(int base) noexcept
{
    return base >= 2 && base <= 36;
}

} // namespace zelk::internal
