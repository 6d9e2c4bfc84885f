#pragma once

#include "zelk/objects/object_value_callable.h"
#include "zelk/types/Type.h"

namespace zelk::internal {

/// The getter of the "elementsType" of a class that implements `I_Iterable` without defining it: a function that
/// answers the class's element type, whatever its arguments. `I_Iterable_Generic::elementsType` reads the type out of
/// it without a call.
class WSHARED_API object_value_elements_type final : public object_value_callable {
public:
    explicit object_value_elements_type(Type type) noexcept : _elementsType(std::move(type)) {}

    /// Written by the constructor alone, so it is read without a lock.
    Type const& elements_type() const noexcept { return _elementsType; }

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override { return 1; }
    Type result_type() const override;
    /// A function of its declaring class's instance, or of nothing, that answers a Type.
    any_vector generate_signature(any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;
    bool has_variadic_parameters() const override { return true; }
    bool check_generated_signature() const override { return false; }

private:
    void release_contents() noexcept override;

    Type _elementsType;
};

/// The carrier behind `getter`, or null.
WSHARED_API object_value_elements_type const* elements_type_carrier(Any const& getter) noexcept;

} // namespace zelk::internal
