#pragma once

#include "zelk/classes/I_Cloneable.h"
#include "zelk/classes/I_Immutable.h"

namespace zelk {

/// A floating-point number of 64 bits.
class WSHARED_API Float : public virtual I_Cloneable, public virtual I_Immutable {
    ZELK_HANDLE(Float, .kinds = {ObjectType::FLOAT})

    Float() : Any(0.0) {}
    /// Both zeros give the positive one.
    template <std::floating_point T>
    Float(T value) : Any(value)
    {}

    double value() const;
    operator double() const { return value(); }
    explicit operator bool() const { return value() != 0.0; }
};

} // namespace zelk
