#pragma once

#include "zelk/core/Any.h"

#include <span>

namespace zelk::internal {

/// An integer of 64 bits, signed or unsigned. Enum values and raw pointers derive from it.
class WSHARED_API object_value_integer : public object_value {
public:
    static constexpr ObjectType KIND = ObjectType::INTEGER;

    explicit object_value_integer(int64_t value, bool isUnsigned = false) noexcept
        : object_value(KIND), _value(value), _unsigned(isUnsigned)
    {}

    constexpr object_value_integer(immortal_t tag, int64_t value) noexcept : object_value(KIND, tag), _value(value) {}

    /// An unsigned value above `INT64_MAX` reads as a negative one.
    int64_t value() const noexcept { return _value; }
    bool is_unsigned() const noexcept { return _unsigned; }

    /// Whether this is an `object_value_enum_value`, which may have no class.
    bool is_enum_value() const noexcept { return _enum; }

    /// The class of an enum value; null for a plain integer and for an enum value of no class.
    virtual object_value_class* own_class() const noexcept;

protected:
    struct enum_value_t {};

    object_value_integer(enum_value_t, int64_t value) noexcept : object_value(KIND), _value(value), _enum(true) {}

private:
    int64_t const _value;
    bool const _unsigned = false;
    bool const _enum = false;
};

/// The shared integers, built with the program, from the smallest up: `make_signed` gives them for the values they
/// hold.
WSHARED_API std::span<object_value_integer> shared_small_integers() noexcept;

// Integers of every native type, and the shared ones, are this one class; enum values and raw pointers derive from it.
using object_value_integer_base = object_value_integer;
template <class Native>
using object_value_integer_typed = object_value_integer;
template <class Native>
using object_value_integer_static = object_value_integer;

} // namespace zelk::internal
