#pragma once

#include "zelk/callables/I_Callable.h"
#include "zelk/collections/List.h"
#include "zelk/objects/object_value_callable.h"

namespace zelk {

/// A function without parameters that calls another with a stored list of arguments. A lazy value over it calls the
/// function only when its result is asked for. It never changes once made.
class WSHARED_API object_value_propagated_lazy final : public internal::object_value_callable {
public:
    /// Takes over the function's declaring context, doc and name, and a signature of its result type alone.
    object_value_propagated_lazy(I_Callable_Generic function, List<Any> arguments);

    /// The function's answer for the arguments, or "Too many arguments." for more than a call may have.
    Any call(internal::Arguments arguments) const override;
    int32_t parameter_count() const override { return 0; }
    /// The function's, asked each time.
    Type result_type() const override;
    internal::any_vector generate_signature(internal::any_vector* names) const override;
    Any clone() const override;
    /// Never the same as another.
    bool is_same(object_value_callable const& other) const override;

private:
    void release_contents() noexcept override;

    List<Any> _arguments;
    I_Callable_Generic _function;
};

} // namespace zelk
