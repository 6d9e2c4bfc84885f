/*
 * Cuts a decimal text into sign, whole part and fraction, so that hashing and ordering work on the
 * digits without any arithmetic.
 */
#include "zelk/values/decimal_digits.h"

#include <algorithm>
#include <functional>
#include <tuple>

namespace zelk::internal {

decimal_digits::decimal_digits(std::string_view text) noexcept : m_negative(text.starts_with('-'))
{
    // The minimum covers a text of only signs and zeros, where nothing is found.
    text.remove_prefix(std::min(text.find_first_not_of("-0"), text.size()));
    size_t const point = text.find('.');
    m_whole = text.substr(0, point);
    // In "3.00" the last character other than '0' is the point itself, so the length is 0.
    if (point != std::string_view::npos)
        m_fraction = text.substr(point + 1, text.find_last_not_of('0') - point);
    if (is_zero())
        m_negative = false;
}

uint64_t decimal_digits::hash() const noexcept
{
    std::hash<std::string_view> const hashOf;
    return (hashOf(m_whole) * 3 + hashOf(m_fraction)) * 2 + (m_negative ? 1 : 0);
}

std::strong_ordering decimal_digits::operator<=>(decimal_digits const& other) const noexcept
{
    auto const magnitude = [](decimal_digits const& number) {
        bool const isWord = number.m_whole == "inf" || number.m_whole == "nan";
        // Without leading zeros the longer whole part is the greater, so sizes go before digits.
        return std::tuple(isWord, number.m_whole.size(), number.m_whole, number.m_fraction);
    };
    if (m_negative != other.m_negative)
        return other.m_negative <=> m_negative;
    return m_negative ? magnitude(other) <=> magnitude(*this) : magnitude(*this) <=> magnitude(other);
}

} // namespace zelk::internal
