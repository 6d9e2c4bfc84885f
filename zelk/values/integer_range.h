#pragma once

#include "zelk/core/Any.h"

#include <string>
#include <utility>

namespace zelk::internal {

/// A closed range of integers. It reads the 64 bits of a value as signed or as unsigned, like its own bounds.
class WSHARED_API integer_range {
public:
    template <native_integer T>
    constexpr integer_range(T min, T max) noexcept
        : m_min(static_cast<int64_t>(min)), m_max(static_cast<int64_t>(max)), m_unsigned(std::is_unsigned_v<T>)
    {}

    bool contains(int64_t value) const noexcept;
    /// Whether `value` itself is an integer object in the range.
    bool holds(Any const& value) const noexcept;
    /// Whether every number of `other` is one of this range.
    bool includes(integer_range const& other) const noexcept;

    /// The bounds, lowered to `INT64_MAX` when they are above it.
    int64_t signed_min() const noexcept;
    int64_t signed_max() const noexcept;

    /// The number of the range that is nearest to zero.
    Integer nearest_to_zero() const;

    /// `value` if it is an integer in the range, else the Error that says why not.
    Any from_value(Any const& value) const;

    /// `pattern` with the two bounds in its placeholders.
    String format(char const* pattern) const;
    /// "[min:max]"
    String text() const;

    friend bool operator==(integer_range const&, integer_range const&) = default;

private:
    __extension__ using wide = __int128;

    wide number(int64_t bits) const noexcept { return m_unsigned ? wide(static_cast<uint64_t>(bits)) : wide(bits); }
    /// A bound in decimal, read as the range reads it.
    std::string bound_text(int64_t bits) const;

    int64_t m_min;
    int64_t m_max;
    bool m_unsigned;
};

} // namespace zelk::internal
