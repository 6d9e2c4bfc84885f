#pragma once

#include "zelk/internal/object_value_callable.h"

namespace zelk::internal {

/// Several callables under one name. A call goes to the first that takes its arguments.
class WSHARED_API object_value_multimethod final : public object_value_callable {
public:
    /// The overloads, in the order in which they were added.
    any_vector functions() const;
    void add_function(Any function);

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    bool is_multimethod() const override { return true; }

private:
    void release_contents() noexcept override;

    any_vector _functions;
};

/// A multimethod called `name` that holds `present` and then `added`. It is `present` itself if that is one.
WSHARED_API Any merge_overloads(String const& name, Any const& present, Any const& added);

} // namespace zelk::internal
