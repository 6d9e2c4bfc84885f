#pragma once

#include "zelk/objects/object_value_callable.h"

namespace zelk::internal {

/// A function that answers one value, whatever its arguments.
class WSHARED_API object_value_callable_constant final : public object_value_callable {
public:
    /// Independent: a method call gives it no object, which it would not read.
    explicit object_value_callable_constant(Any value) noexcept : _value(std::move(value)) { set_independent(true); }

    Any const& value() const noexcept { return _value; }

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;
    /// The same as another constant over the same value.
    bool is_same(object_value_callable const& other) const override;
    bool has_variadic_parameters() const override { return true; }
    bool is_value() const override { return true; }
    bool check_generated_signature() const override { return false; }

private:
    void release_contents() noexcept override;
    Any attribute_of_result() const;

    Any _value;
    mutable Any _resultType; ///< the Type of the value's class, made at the first question; guarded by the lock
};

WSHARED_API I_Callable_Generic make_constant_callable(Any value);

} // namespace zelk::internal
