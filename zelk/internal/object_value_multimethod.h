#pragma once

#include "zelk/internal/object_value_callable.h"

namespace zelk::internal {

/// Several callables under one name. A call goes to the first that takes its arguments.
class WSHARED_API object_value_multimethod final : public object_value_callable {
public:
    /// The overloads, in the order in which they were added.
    any_vector functions() const;
    /// Adds a function, or each function of another multimethod (this one too) in its order. A function gets the
    /// defaults given to the multimethod, its doc, its declaring context and its signature text where it has none of
    /// its own. The multimethod is independent when all its functions are.
    void add_function(Any function);

    bool has_dependent_functions() const;
    bool has_independent_functions() const;
    /// A new multimethod of the functions that take an instance first, or of those that do not; None when there are
    /// none.
    Any dependent_functions() const;
    Any independent_functions() const;
    /// A new, independent multimethod whose dependent functions are bound to `instance`.
    Any bind_instance(Any const& instance) const;

    /// They also go to each function that has none of its own.
    void set_defaults(any_vector defaults) override;
    void set_declaring_context(Any const& context) override;

    Any call(Arguments arguments) const override;
    int32_t parameter_count() const override;
    Type result_type() const override;
    any_vector generate_signature(any_vector* names) const override;
    bool is_multimethod() const override { return true; }

private:
    void release_contents() noexcept override;
    /// Gives `function` those attributes of this multimethod that it lacks.
    void hand_down(Any const& function) const;
    Any with_functions(any_vector functions, bool independent) const;

    any_vector _functions;
    /// Only defaults given to the multimethod go to its functions.
    bool _defaultsGiven = false;
};

/// A multimethod called `name` that holds `present` and then `added`. It is `present` itself if that is one.
WSHARED_API Any merge_overloads(String const& name, Any const& present, Any const& added);

} // namespace zelk::internal
