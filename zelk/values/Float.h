#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {

/// A floating-point number of 64 bits.
class WSHARED_API Float : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Float, .kinds = {ObjectType::FLOAT})

    /// Every integer of at most this magnitude is a Float too.
    static constexpr int64_t EXACT_INTEGER_LIMIT = int64_t{1} << 53;

    Float() : Any(0.0) {}
    /// Both zeros give the positive one.
    template <std::floating_point T>
    Float(T value) : Any(value)
    {}

    /// An Error for an integer below -2^53 or from 2^53 on.
    static Result<Float> tryFromInteger(int64_t value);

    double value() const;
    operator double() const { return value(); }
    explicit operator bool() const { return value() != 0.0; }

    /// As `String::fromFloat` writes it.
    String toString() const;
};

} // namespace zelk
