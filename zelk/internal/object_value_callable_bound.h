#pragma once

#include "zelk/internal/object_value_callable.h"

namespace zelk::internal {

/// A method together with the object on which it is called.
class WSHARED_API object_value_callable_bound final : public object_value_callable {
public:
    object_value_callable_bound(I_Callable_Generic const& method, Any self);

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;

private:
    void release_contents() noexcept override;

    Any _method;
    Any _self;
};

} // namespace zelk::internal
