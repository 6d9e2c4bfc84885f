#pragma once

#include "zelk/values/Float.h"
#include "zelk/values/String.h"

namespace zelk {

/// A number of any length and precision, held as its decimal text. It is ordered by its value among Decimals, Integers
/// and Floats, and by its text against a String.
class WSHARED_API Decimal : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Decimal, .bit = CastBit::Decimal, .instance_prototype = false, .shell_fields = 1,
                .shell_bits = {CastBit::I_Cloneable, CastBit::I_Immutable})

    static inline constinit meta_field<String> const $_str{"_str", 0};

    /// Zero, which is shared.
    Decimal();
    template <internal::native_integer T>
    explicit Decimal(T value) : Any(holding(internal::result_text(std::to_string(value))))
    {}
    /// Holds the text of `String::fromFloat`: at most six places, and 0.5 as ".5".
    template <std::floating_point T>
    explicit Decimal(T value) : Any(holding(String::fromFloat(static_cast<double>(value))))
    {}

    /// Reads digits with at most one "." or "," and white space around either part; there is no sign and no exponent.
    /// The result's text has no needless zeros. The empty text is zero.
    static Result<Decimal> fromString(String const& text);

    /// The text as it is held. Throws the Error of a stored text that cannot be loaded.
    String toString() const;
    Result<Float> toFloat() const;
    /// An Error when there is a fraction, or the number does not fit.
    Result<Integer> toInteger() const;

private:
    static Any holding(String const& text);
};

} // namespace zelk
