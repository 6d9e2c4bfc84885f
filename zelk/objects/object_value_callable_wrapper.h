#pragma once

#include "zelk/objects/object_value_callable.h"

namespace zelk::internal {

/// A second callable for an existing one: it calls the same target with the same parameters, but has attributes of its
/// own, which start as a copy of the wrapped callable's (all but the declaring context and the importance). Calls,
/// and so the defaults that complete short ones, are the wrapped callable's. It keeps the wrapped callable alive.
class WSHARED_API object_value_callable_wrapper final : public object_value_callable {
public:
    explicit object_value_callable_wrapper(object_value_callable const& wrapped);

    Any call(Arguments arguments) const override { return wrapped().call(arguments); }
    int32_t parameter_count() const override { return wrapped().parameter_count(); }
    Type result_type() const override;
    type_descriptor const* result_descriptor() const override { return wrapped().result_descriptor(); }
    any_vector generate_signature(any_vector* names) const override { return wrapped().generate_signature(names); }
    bool has_variadic_parameters() const override { return wrapped().has_variadic_parameters(); }
    bool is_same(object_value_callable const& other) const override { return wrapped().is_same(other); }
    /// A wrapper around this wrapper.
    Any clone() const override;

private:
    object_value_callable const& wrapped() const noexcept;
    void release_contents() noexcept override;

    Any _wrapped;
};

/// A new wrapper around `callable`.
WSHARED_API Any create_function_wrapper(object_value_callable const& callable);

} // namespace zelk::internal
