/*
 * Holds one double that is fixed at construction and can therefore be read without a lock.
 */
#pragma once

#include "zelk/core/Any.h"

namespace zelk::internal {

class WSHARED_API object_value_float final : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::FLOAT;

    explicit object_value_float(double value) noexcept : object_value(KIND), _value(value) {}
    // Being constexpr, this lets a static zero exist before any dynamic initialisation runs.
    constexpr explicit object_value_float(immortal_t tag) noexcept : object_value(KIND, tag), _value(0.0) {}

    double value() const noexcept { return _value; }

private:
    double const _value;
};

using object_value_float_static = object_value_float;

} // namespace zelk::internal
