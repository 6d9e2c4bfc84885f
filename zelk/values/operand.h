#pragma once

#include "zelk/core/Any.h"

#include <limits>
#include <optional>

// The right-hand side of the arithmetic of Integer and Float.

namespace zelk::internal {

inline constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();

/// What a value counts as beside a number.
struct operand {
    enum class Kind : uint8_t {
        NONE,
        INTEGER,      ///< an Integer, or a truth value as 0 or 1
        FLOAT,        ///< a Float, or anything else that converts to one, such as a numeric text
        INTEGER_ONLY, ///< a value that converts to an Integer but not to a Float
        TEXT,
        OTHER,
    };

    /// Evaluates a computed value once. Only what is no number itself is asked to convert.
    static operand of(Any const& given);

    bool is_number() const noexcept
    {
        return kind == Kind::INTEGER || kind == Kind::FLOAT || kind == Kind::INTEGER_ONLY;
    }

    /// The Error for an operation that does not take this operand.
    Error unsupported() const;

    Kind kind;
    double real = 0;                ///< every number
    std::optional<int64_t> whole{}; ///< a number that is whole and fits
    Any value{};                    ///< the String of a text; the value itself when it is of no other kind
};

/// `value` without its fraction, unless it is NaN or beyond the range of an Integer.
std::optional<int64_t> truncated(double value) noexcept;

/// The Integer that equals `value`, if there is one.
std::optional<int64_t> exact_integer(double value) noexcept;

} // namespace zelk::internal
