#pragma once

#include "zelk/objects/object_value_callable.h"

namespace zelk::internal {

/// Stands for a member without a body. It carries the attributes of one, and refuses to be called.
class WSHARED_API object_value_callable_abstract final : public object_value_callable {
public:
    explicit object_value_callable_abstract(type_descriptor const& result) noexcept : _result(result) {}

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    /// That of the stored signature, if there is one; else the Type given when it was made.
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override { return other.is_abstract(); }
    bool has_variadic_parameters() const override { return true; }
    bool is_abstract() const override { return true; }
    bool check_generated_signature() const override { return false; }

protected:
    /// The result type of the stored signature, whose @Self is the declaring class; None when nothing is stored.
    Option<Type> result_type_from_signature() const;

private:
    type_descriptor const& _result;
};

/// A new abstract function whose result is of the handle class `result`; the builders give one to a member without a
/// body.
inline Any create_abstract_function(type_descriptor const& result)
{
    return adopt(new object_value_callable_abstract(result));
}

/// Whether `value` is an abstract function.
inline bool is_abstract_function(Any const& value)
{
    auto const* callable = object_if<object_value_callable>(value);
    return callable && callable->is_abstract();
}

} // namespace zelk::internal
