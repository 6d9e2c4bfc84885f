/*
 * Tests and describes closed integer ranges whose bounds are kept as raw 64 bits. Comparisons go
 * through `number`, which widens the bits to 128 as signed or unsigned, so both sorts of range
 * share one path.
 */
#include "zelk/values/integer_range.h"

#include "zelk/core/Error.h"
#include "zelk/objects/object_value_integer.h"

#include <algorithm>
#include <string>

namespace zelk::internal {

bool integer_range::contains(int64_t value) const noexcept
{
    // An unsigned maximum of 2^64 - 1 is stored as -1, and only widening puts it above the minimum
    // again.
    return number(m_min) <= number(value) && number(value) <= number(m_max);
}

bool integer_range::holds(Any const& value) const noexcept
{
    auto const* integer = object_if<object_value_integer>(value);
    return integer && contains(integer->value());
}

bool integer_range::includes(integer_range const& other) const noexcept
{
    // Each side reads its own bounds, so a signed range can be compared with an unsigned one.
    return number(m_min) <= other.number(other.m_min) && other.number(other.m_max) <= number(m_max);
}

int64_t integer_range::signed_min() const noexcept
{
    return static_cast<int64_t>(std::min<wide>(number(m_min), INT64_MAX));
}

int64_t integer_range::signed_max() const noexcept
{
    return static_cast<int64_t>(std::min<wide>(number(m_max), INT64_MAX));
}

Integer integer_range::nearest_to_zero() const
{
    // [5:9] gives 5, [-9:-5] gives -5 and [-3:4] gives 0.
    if (number(m_min) > 0)
        return m_min;
    return number(m_max) < 0 ? m_max : 0;
}

Any integer_range::from_value(Any const& value) const
{
    auto const integer = Integer::cast(value);
    if (!integer)
        return Error(format("[RangedInteger<{},{}>::fromValue] Expected an Integer value."));
    int64_t const given = integer.unwrap().value();
    // An unsigned object above `INT64_MAX` reads as negative, but is not.
    bool const negative = given < 0 && !object_as<object_value_integer>(integer.unwrap()).is_unsigned();
    // In an unsigned range up to 2^64 - 1, a given -1 passes `contains` as that maximum. The
    // second test turns it away.
    if (contains(given) && !(m_unsigned && negative))
        return value;
    return Error(String("[RangedInteger<{},{}>::fromValue] Value {} is out of range.")
                     .arg(bound_text(m_min), bound_text(m_max), given));
}

std::string integer_range::bound_text(int64_t bits) const
{
    return m_unsigned ? std::to_string(static_cast<uint64_t>(bits)) : std::to_string(bits);
}

String integer_range::format(char const* pattern) const
{
    return String(pattern).arg(bound_text(m_min), bound_text(m_max));
}

String integer_range::text() const
{
    return format("[{}:{}]");
}

} // namespace zelk::internal
