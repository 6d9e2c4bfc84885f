/*
 * Sorts the right-hand side of an arithmetic operation into a kind, with its number as a double
 * and, where possible, as an exact integer. `of` first reads plain objects directly, then unwraps
 * indirect ones, and leaves the rest to a chain of conversions in which the first success decides.
 */
#include "zelk/values/operand.h"

#include "zelk/classes/Class.h"
#include "zelk/core/Error.h"
#include "zelk/modules/coerce.h"
#include "zelk/objects/object_value_float.h"
#include "zelk/objects/object_value_integer.h"
#include "zelk/objects/object_walk.h"

#include <cmath>

namespace zelk::internal {
namespace {

using Kind = operand::Kind;

operand integer_operand(int64_t value, Kind kind = Kind::INTEGER) noexcept
{
    // The double may be rounded: 2^53 + 1 becomes 2^53 in `real`, while `whole` stays exact.
    return {kind, static_cast<double>(value), value};
}

operand float_operand(double value) noexcept
{
    return {Kind::FLOAT, value, exact_integer(value)};
}

/// The value as a `T` by its own "__tryConvertTo__" alone. Coercion would make a Boolean of everything.
template <class T>
Option<T> own_conversion(Any const& value)
{
    return T::cast(try_convert_to(value, T::getClass()).value_or(Any()));
}

template <class T>
Option<T> cast_or_coerce(Any const& value)
{
    auto const cast = T::cast(value);
    return cast ? cast : T::cast(T::getClass().coerce(value));
}

operand converted_operand(Any const& value)
{
    if (auto const integer = Integer::cast(value))
        return integer_operand(integer.unwrap().value());
    // This goes before the test for a String so that a numeric text counts as a number. Other
    // texts are caught by that test before a conversion to Integer is tried.
    if (auto const real = cast_or_coerce<Float>(value))
        return float_operand(real.unwrap().value());
    if (auto const text = String::cast(value))
        return {.kind = Kind::TEXT, .value = text};
    if (auto const integer = cast_or_coerce<Integer>(value))
        return integer_operand(integer.unwrap().value(), Kind::INTEGER_ONLY);
    // A conversion to false is a success too, and counts as 0.
    if (auto const truth = own_conversion<Boolean>(value); truth.has_value())
        return integer_operand(is_true(truth));
    if (auto const text = own_conversion<String>(value))
        return {.kind = Kind::TEXT, .value = text};
    return {.kind = Kind::OTHER, .value = value};
}

} // namespace

operand operand::of(Any const& given)
{
    if (auto const* integer = object_if<object_value_integer>(given))
        return integer_operand(integer->value());
    if (auto const* real = object_if<object_value_float>(given))
        return float_operand(real->value());
    if (is_kind(given, ObjectType::BOOLEAN))
        return integer_operand(is_true(given));
    if (is_plain_none(given))
        return {Kind::NONE};
    // The unwrapped value starts again from the top, so one that is a plain number needs no
    // conversion.
    return object_walk::is_indirect(given) ? of(unwrap(given)) : converted_operand(given);
}

Error operand::unsupported() const
{
    return Error(String("Unsupported argument: {}.").arg(value));
}

std::optional<int64_t> truncated(double value) noexcept
{
    constexpr double LIMIT = 0x1p63;
    // -2^63 fits but 2^63 does not, hence the uneven comparisons. NaN fails both.
    if (value >= -LIMIT && value < LIMIT)
        return static_cast<int64_t>(value);
    return std::nullopt;
}

std::optional<int64_t> exact_integer(double value) noexcept
{
    // An infinity equals its own truncation, and is refused only by the range test in `truncated`.
    return std::trunc(value) == value ? truncated(value) : std::nullopt;
}

} // namespace zelk::internal
