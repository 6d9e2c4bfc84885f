#pragma once

#include <compare>
#include <cstdint>
#include <string_view>

namespace zelk::internal {

/// The number that the text of a Decimal stands for, as views into that text: "-00.50" and "-.5" give the same.
class decimal_digits {
public:
    explicit decimal_digits(std::string_view text) noexcept;

    bool is_zero() const noexcept { return m_whole.empty() && m_fraction.empty(); }

    /// Equal numbers hash alike.
    uint64_t hash() const noexcept;

    /// By value. The infinities lie beyond every number, and "nan" beyond the positive one.
    std::strong_ordering operator<=>(decimal_digits const& other) const noexcept;

private:
    bool m_negative;
    std::string_view m_whole;    ///< without leading zeros
    std::string_view m_fraction; ///< without trailing zeros
};

} // namespace zelk::internal
