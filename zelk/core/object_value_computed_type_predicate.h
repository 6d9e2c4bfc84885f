#pragma once

#include "zelk/core/Computed.h"
#include "zelk/objects/object_value_callable.h"

#include <optional>

namespace zelk {

/// The predicate of every Type of computed values: whether a value is a computed value, of one policy or of any, whose
/// function's result type conforms to a given type or to any. It never changes once made, so threads read it unlocked.
class WSHARED_API object_value_computed_type_predicate final : public internal::object_value_callable {
public:
    using Policy = Computed_Generic::Policy;

    /// An empty `resultType` admits every result type.
    object_value_computed_type_predicate(std::optional<Policy> policy, Any resultType) noexcept;

    /// The predicate of `type`, if it is one of these; null otherwise.
    static object_value_computed_type_predicate const* of(Type const& type);

    /// Whether `value` is such a computed value: itself, the target of a weak reference, or its prototype.
    bool accepts(Any const& value) const;
    /// Whether every value that `other` accepts, this one accepts too.
    bool admits(object_value_computed_type_predicate const& other) const;

    Any call(internal::Arguments arguments) const override;
    int32_t parameter_count() const override { return 1; }
    Type result_type() const override;
    internal::any_vector generate_signature(internal::any_vector* names) const override;
    Any clone() const override;
    bool is_same(object_value_callable const& other) const override;

private:
    void release_contents() noexcept override;

    std::optional<Policy> const _policy;
    Any _resultType; ///< a Type, or empty
};

} // namespace zelk
